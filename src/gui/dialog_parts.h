#pragma once
// Small pieces the dialogs built in code share.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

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

// OK (the default button), ｷｬﾝｾﾙ and ﾍﾙﾌﾟ in a column beside a file dialog's lists, with
// extra below them: OK accepts the dialog, ｷｬﾝｾﾙ rejects it and ﾍﾙﾌﾟ calls help.
inline QVBoxLayout* sideButtons(QDialog* dialog, std::function<void()> help,
                                QLayout* extra = nullptr) {
    auto* ok = named(new QPushButton(QStringLiteral("OK"), dialog), "ok");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog), "cancel");
    auto* helpButton = named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), dialog), "help");
    ok->setDefault(true);
    auto* column = new QVBoxLayout;
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addWidget(helpButton);
    if (extra != nullptr) column->addLayout(extra);
    column->addStretch();
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(helpButton, &QPushButton::clicked, dialog, std::move(help));
    return column;
}

}  // namespace kelm
