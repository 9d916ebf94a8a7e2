#include "ui/splash_screen.h"

#include "app/loader.h"
#include "app/setup_app.h"

namespace {
class RecordedNotification : public LoaderListener {
 public:
  void LoaderFinished(int command) override { m_nCommand = command; }
  int m_nCommand = 0;
};
}  // namespace

int InlineSplash::RunModal() {
  RecordedNotification notification;
  RunLoader(static_cast<CSetupApp*>(AfxGetApp()), notification);
  return notification.m_nCommand;
}
