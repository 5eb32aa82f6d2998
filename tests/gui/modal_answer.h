#pragma once
// Answers the next modal dialog or message box from inside its own event loop: the action
// runs once the box is the active modal widget. Text is typed as an input method commits it.

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelm::test {

inline void whenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        // Mnemonics and default buttons act only in the active window.
        modal->activateWindow();
        if (!QTest::qWaitForWindowActive(modal)) qWarning("the dialog did not become active");
        action(modal);
    });
    timer->start();
}

inline void commitText(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

}  // namespace kelm::test
