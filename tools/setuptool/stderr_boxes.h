#pragma once

#include <cstdio>
#include <string>

#include "platform/message_box.h"

// The program's messages are for whoever runs the tool: standard error, in
// either build, each ending its own line.
class StderrBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char*, unsigned) override {
    const std::string message = text ? text : "";
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
    return ANSWER_OK;
  }
};
