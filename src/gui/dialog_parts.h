#pragma once
// Small pieces the dialogs built in code share.

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace kelm {

// The widget, with the object name tests and help find it by.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The widget under its label, taking stretch of the column's spare height.
inline QVBoxLayout* labelled(const QString& label, QWidget* widget, int stretch = 1) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(label));
    column->addWidget(widget, stretch);
    return column;
}

}  // namespace kelm
