#pragma once
// The help window: the pages of resources/help in a browser, beside the keyword index with a
// field that narrows it.

#include <QWidget>
#include <string_view>
#include <vector>

#include "platform/help.h"
#include "shell/help_index.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace kelm {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showPlace(std::string_view place);
    // Fills the search field with keyword (CP932) and narrows the index to it.
    void search(std::string_view keyword);

    const std::vector<HelpTopic>& index() const { return m_index; }
    QTextBrowser& browser() const { return *m_browser; }
    QLineEdit& searchField() const { return *m_search; }
    QListWidget& keywords() const { return *m_keywords; }

private:
    void narrow(const QString& text);
    void openRow(int row);

    std::vector<HelpTopic> m_index;
    QLineEdit* m_search = nullptr;
    QListWidget* m_keywords = nullptr;
    QTextBrowser* m_browser = nullptr;
};

// The Help of the frame: one window, made when first asked for.
class QtHelp final : public Help {
public:
    explicit QtHelp(QWidget* parent) : m_parent(parent) {}

    void showContents() override;
    void showKeyword(std::string_view keyword) override;
    HelpWindow* window() const { return m_window; }

private:
    HelpWindow& shown();

    QWidget* m_parent;
    HelpWindow* m_window = nullptr;
};

}  // namespace kelm
