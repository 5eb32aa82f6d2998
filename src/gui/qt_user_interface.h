#pragma once
// The core's UserInterface on Qt: message boxes with the program's caption and the shared
// progress dialog, which keeps the program responsive while a long operation runs.

#include <QPointer>
#include <memory>

#include "platform/progress_state.h"
#include "platform/user_interface.h"

class QWidget;

namespace kelm {

class ProgressDialog;

class QtUserInterface final : public UserInterface {
public:
    // frame: the window disabled while the progress dialog is open; may be set later.
    explicit QtUserInterface(QWidget* frame = nullptr);
    ~QtUserInterface() override;

    void setFrame(QWidget* frame) { m_frame = frame; }

    bool confirm(std::string_view text) override;
    void error(std::string_view text) override;
    void openProgress(std::string_view caption) override;
    int advanceProgress(std::int32_t done, std::int32_t total) override;

    // True while an error box is shown, so that focus changes it causes can be ignored.
    bool errorBoxOpen() const { return m_errorBoxOpen; }
    // The open progress dialog, or nullptr.
    ProgressDialog* progressDialog() const { return m_dialog.get(); }

private:
    QWidget* owner() const;
    void closeProgress();

    QPointer<QWidget> m_frame;
    ProgressState m_progress;
    std::unique_ptr<ProgressDialog> m_dialog;
    bool m_errorBoxOpen = false;
};

}  // namespace kelm
