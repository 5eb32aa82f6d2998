#pragma once
// Small pieces the dialogs built in code share.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "gui/help_request.h"
#include "text/encoding.h"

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

// OK (the default button), ｷｬﾝｾﾙ and ﾍﾙﾌﾟ: OK accepts the dialog, ｷｬﾝｾﾙ rejects it and ﾍﾙﾌﾟ
// calls help.
struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

inline DialogButtons dialogButtons(QDialog* dialog, std::function<void()> help) {
    DialogButtons b{named(new QPushButton(QStringLiteral("OK"), dialog), "ok"),
                    named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog), "cancel"),
                    named(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), dialog), "help")};
    b.ok->setDefault(true);
    QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, dialog, std::move(help));
    return b;
}

// ﾍﾙﾌﾟ at keyword, when the dialog was given a way to help.
inline std::function<void()> helpAt(HelpRequest help, std::u8string_view keyword) {
    return [help = std::move(help), keyword] {
        if (help) help(sjis(keyword));
    };
}

// The three buttons, in order, at the end of a row or a column.
inline void addButtons(QBoxLayout* layout, const DialogButtons& b) {
    layout->addWidget(b.ok);
    layout->addWidget(b.cancel);
    layout->addWidget(b.help);
}

// The three buttons in a column beside a file dialog's lists, with extra below them.
inline QVBoxLayout* sideButtons(QDialog* dialog, std::function<void()> help,
                                QLayout* extra = nullptr) {
    auto* column = new QVBoxLayout;
    addButtons(column, dialogButtons(dialog, std::move(help)));
    if (extra != nullptr) column->addLayout(extra);
    column->addStretch();
    return column;
}

}  // namespace kelm
