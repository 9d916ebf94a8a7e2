#pragma once

// Exit status of every command: 0 done, 1 failed, 2 the command line was wrong.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// Each command gets the arguments after its own name.
int RunMenuCommand(int argc, char** argv);
int RunApkCommand(int argc, char** argv);
int RunWalkCommand(int argc, char** argv);
