#include "Help.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

// Q_INIT_RESOURCE declares a function of the global namespace, so it must be called from there.
static void InitResources() {
  Q_INIT_RESOURCE(lexmoor);
}

namespace lexmoor {

void InitShellResources() {
  // The resources live in a static library: nothing would pull them in otherwise.
  InitResources();
}

void ShowHelp(QWidget* Owner, const QString& Topic) {
  InitShellResources();
  auto* Window =
      Owner->findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
  if (!Window) {
    Window = new QWidget(Owner, Qt::Window);
    Window->setObjectName(QStringLiteral("HelpWindow"));
    Window->setWindowTitle(QStringLiteral("Lexmoor Help"));
    Window->resize(560, 480);
    auto* Layout = new QVBoxLayout(Window);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Browser = new QTextBrowser(Window);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Layout->addWidget(Browser);
  }
  auto* Browser = Window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
  // The whole page, scrolled to the topic, so the contents above it are a scroll away.
  Browser->setSource(QUrl(QStringLiteral("qrc:/help/lxm.html")));
  Browser->scrollToAnchor(Topic);
  Window->show();
  Window->raise();
  Window->activateWindow();
}

}  // namespace lexmoor
