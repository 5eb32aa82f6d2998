/*
 * Converts the text to a QString and gives it to the application's clipboard.
 */
#include "gui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "gui/qt_text.h"

namespace kelm {

void QtClipboard::setText(std::string_view text) {
    QGuiApplication::clipboard()->setText(toQString(text));
}

}  // namespace kelm
