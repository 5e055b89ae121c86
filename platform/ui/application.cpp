#include "platform/ui/application.h"

#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include "platform/ui/fonts.h"
#include "platform/ui/win95_palette.h"
#include "platform/ui/window.h"

namespace platform {
namespace {

Application* current = nullptr;

const QEvent::Type kWakeUpEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// How long idle processing that asks for more waits when nothing else happens.
constexpr int kIdleTickMs = 10;

// Messages after which the framework starts idle processing afresh: input,
// window changes and messages posted by the program. Paint and timer traffic
// does not count, so idle work that repaints does not keep itself awake.
bool StartsIdleAfresh(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Close:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::MetaCall:
      return true;
    default:
      return type >= QEvent::User;
  }
}

}  // namespace

class Application::IdleDriver : public QObject {
 public:
  IdleDriver() {
    tick.setSingleShot(true);
    tick.setTimerType(Qt::CoarseTimer);
    tick.setInterval(kIdleTickMs);
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~IdleDriver() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (StartsIdleAfresh(event->type())) freshMessage = true;
    return false;
  }
  bool event(QEvent* event) override {
    if (event->type() == kWakeUpEvent) {
      freshMessage = true;
      return true;
    }
    return QObject::event(event);
  }

  QTimer tick;
  bool freshMessage = false;
};

Application::Application() {
  if (current == nullptr) current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

QApplication& EnsureQtApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  static int argc = 1;
  static char name[] = "lexui";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process: widgets may be released after main returns.
  auto* app = new QApplication(argc, argv);
  // The program's own loop ends with its main window; Qt must not end a
  // modal box's loop because no other window is showing.
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
  // After the style: setting a style replaces the palette with its own.
  QApplication::setPalette(Windows95Palette());
  LoadDialogFonts();
  return *app;
}

int Application::Run(int, char**) {
  EnsureQtApplication();
  if (InitInstance()) RunMessageLoop();
  return ExitInstance();
}

int Application::RunMessageLoop() {
  if (!idle_) idle_ = std::make_unique<IdleDriver>();
  quit_ = false;
  bool idle = true;
  long count = 0;
  while (!quit_) {
    idle_->freshMessage = false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (quit_) break;
    if (idle_->freshMessage) {
      idle = true;
      count = 0;
    }
    if (idle) {
      ++idleCalls_;
      if (!OnIdle(count++)) idle = false;
      if (quit_) break;
    }
    // Wait for the next event; while idle work wants more, at most one tick.
    if (idle) idle_->tick.start();
    idle_->freshMessage = false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    idle_->tick.stop();
    if (idle_->freshMessage) {
      idle = true;
      count = 0;
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return exitCode_;
}

bool Application::InitInstance() { return true; }
bool Application::OnIdle(long) { return false; }
int Application::ExitInstance() { return exitCode_; }

void Application::PostQuitMessage(int code) {
  exitCode_ = code;
  quit_ = true;
  PostWakeUp();
}

void Application::MainWindowGone() {
  m_pMainWnd = nullptr;
  quit_ = true;
  PostWakeUp();
}

void Application::PostWakeUp() {
  Application* app = current;
  if (app == nullptr || !app->idle_) {
    if (QCoreApplication::instance()) QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(kWakeUpEvent));
    return;
  }
  QCoreApplication::postEvent(app->idle_.get(), new QEvent(kWakeUpEvent));
}

void Application::FlushKeyboardInput() {
  const QEvent::Type keyTypes[] = {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride};
  QWidget* main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  if (main == nullptr) {
    for (QEvent::Type type : keyTypes) QCoreApplication::removePostedEvents(nullptr, type);
    return;
  }
  QList<QObject*> receivers = main->findChildren<QObject*>();
  receivers.append(main);
  for (QObject* receiver : receivers) {
    for (QEvent::Type type : keyTypes) QCoreApplication::removePostedEvents(receiver, type);
  }
}

}  // namespace platform
