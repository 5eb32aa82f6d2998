/*
 * Asks what to do after a failed output: try again under the name in the field, skip the item or
 * stop. Retry and stop note their choice and accept the dialog, while skip rejects it, as closing
 * it does. answer() joins the dialog's result with the noted choice and is meant to be read after
 * exec().
 */
#include "gui/err_file_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"

namespace kelm {

ErrFileDialog::ErrFileDialog(std::string_view name, QWidget* parent)
    : QDialog(parent),
      m_name(named(new QLineEdit(toQString(name), this), "name")),
      m_retry(named(new QPushButton(QStringLiteral("再試行"), this), "retry")) {
    setObjectName(QStringLiteral("ErrFileDlg"));
    setWindowTitle(QStringLiteral("KELM for Windows"));
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 60);
    auto* skip = named(new QPushButton(QStringLiteral("取消"), this), "skip");
    auto* stop = named(new QPushButton(QStringLiteral("中止"), this), "stop");
    m_retry->setDefault(true);

    auto* label = new QLabel(QStringLiteral("新ファイル名:"), this);
    label->setBuddy(m_name);
    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_retry);
    buttons->addWidget(skip);
    buttons->addWidget(stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ファイルの出力に失敗しました"), this));
    layout->addLayout(field);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_retry->setEnabled(!text.isEmpty()); });
    // The field got its text before the connection above, so no signal has set the button's first
    // state.
    m_retry->setEnabled(!m_name->text().isEmpty());
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // Both accepting buttons end with the same result, so m_choice must be set to tell them
        // apart.
        m_choice = FailedOutputChoice::Retry;
        accept();
    });
    connect(skip, &QPushButton::clicked, this, &QDialog::reject);
    connect(stop, &QPushButton::clicked, this, [this] {
        m_choice = FailedOutputChoice::Stop;
        accept();
    });
}

FailedOutputAnswer ErrFileDialog::answer() const {
    // The result is tested first, so a rejected dialog means skip whatever m_choice holds.
    if (result() != QDialog::Accepted) return {FailedOutputChoice::Skip, {}};
    if (m_choice != FailedOutputChoice::Retry) return {m_choice, {}};
    // The name is not empty here, since an empty field disables the retry button.
    return {FailedOutputChoice::Retry, fromQString(m_name->text())};
}

FailedOutputAnswer QtFailedOutputDialog::askAfterFailure(std::string_view name) {
    ErrFileDialog dialog(name, m_parent);
    dialog.exec();
    return dialog.answer();
}

}  // namespace kelm
