#include "Help.h"

#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>

// Q_INIT_RESOURCE declares a function of the global namespace, so it must be called from there.
static void InitResources() {
  Q_INIT_RESOURCE(lexmoor);
}

namespace lexmoor {

namespace {

constexpr QSize kWanted(560, 480);
constexpr QSize kLeast(320, 240);
constexpr int kGap = 8;

QPointer<QWidget> Current;

QWidget* TopmostOwner(QWidget* Widget) {
  while (Widget->parentWidget()) Widget = Widget->parentWidget();
  return Widget;
}

// A window of its own, so that it stays open when the dialog that asked for it closes; it
// goes with the main window, and does not keep the run going once that has closed.
QWidget* NewHelpWindow(QWidget* MainWindow) {
  auto* Window = new QWidget(nullptr, Qt::Window);
  Window->setObjectName(QStringLiteral("HelpWindow"));
  Window->setWindowTitle(QStringLiteral("Lexmoor Help"));
  Window->setAttribute(Qt::WA_DeleteOnClose);
  Window->setAttribute(Qt::WA_QuitOnClose, false);
  auto* Layout = new QVBoxLayout(Window);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto* Browser = new QTextBrowser(Window);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  Layout->addWidget(Browser);
  QObject::connect(MainWindow, &QObject::destroyed, Window, [Window] { delete Window; });
  return Window;
}

// The free parts of the screen left of, right of, above and below Taken.
std::array<QRect, 4> RoomsAround(const QRect& Free, const QRect& Taken) {
  return {QRect(QPoint(Free.left(), Free.top()), QPoint(Taken.left() - kGap, Free.bottom())),
          QRect(QPoint(Taken.right() + kGap, Free.top()), Free.bottomRight()),
          QRect(Free.topLeft(), QPoint(Free.right(), Taken.top() - kGap)),
          QRect(QPoint(Free.left(), Taken.bottom() + kGap), Free.bottomRight())};
}

int Fit(int Room, int Wanted, int Least) {
  return std::max(std::min(Room, Wanted), Least);
}

// Next to the asking window, on the side with the most room, so that a dialog kept on top of
// every window does not cover it; smaller where the room is less.
void PlaceBeside(QWidget* Window, const QWidget* Asker) {
  const QRect Free = Asker->screen()->availableGeometry();
  const QRect Taken = Asker->frameGeometry();
  const QSize Frame = Taken.size() - Asker->size();  // the window manager's decorations
  const std::array<QRect, 4> Rooms = RoomsAround(Free, Taken);
  auto Area = [](const QRect& R) {
    return std::min(R.width(), kWanted.width()) * std::min(R.height(), kWanted.height());
  };
  const size_t Best =
      std::max_element(Rooms.begin(), Rooms.end(),
                       [&](const QRect& A, const QRect& B) { return Area(A) < Area(B); }) -
      Rooms.begin();
  const QRect& Room = Rooms[Best];
  const QSize Outer(Fit(Room.width(), kWanted.width(), kLeast.width()),
                    Fit(Room.height(), kWanted.height(), kLeast.height()));
  int X = Best == 0 ? Room.right() - Outer.width() : Room.left();
  int Y = Best == 2 ? Room.bottom() - Outer.height() : Room.top();
  if (Best < 2) Y = std::clamp(Taken.top(), Free.top(), Free.bottom() - Outer.height());
  if (Best >= 2) X = std::clamp(Taken.left(), Free.left(), Free.right() - Outer.width());
  Window->resize(Outer - Frame);
  Window->move(X, Y);
}

}  // namespace

void InitShellResources() {
  // The resources live in a static library: nothing would pull them in otherwise.
  InitResources();
}

QWidget* HelpWindow() {
  return Current;
}

void ShowHelp(QWidget* Asker, const QString& Topic) {
  InitShellResources();
  const bool New = !Current;
  if (New) Current = NewHelpWindow(TopmostOwner(Asker));
  QWidget* Window = Current;
  const bool Covered = Asker->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                       Window->frameGeometry().intersects(Asker->frameGeometry());
  if (New || Covered) PlaceBeside(Window, Asker);
  auto* Browser = Window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
  // The whole page, scrolled to the topic, so the contents above it are a scroll away.
  Browser->setSource(QUrl(QStringLiteral("qrc:/help/lxm.html")));
  Browser->scrollToAnchor(Topic);
  Window->show();
  Window->raise();
  Window->activateWindow();
}

}  // namespace lexmoor
