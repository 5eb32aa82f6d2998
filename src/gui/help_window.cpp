/*
 * Shows help pages from the Qt resources beside a keyword list that the search field narrows. A
 * keyword's row number is also its index in m_index, and the window leans on that: rows are
 * hidden, not removed, so a click, an activation or Enter in the field turns a row straight into a
 * place. QtHelp keeps one window and brings it forward on each request before it shows a page or
 * looks up a keyword.
 */
#include "gui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace kelm {

namespace {

constexpr std::string_view kContentsPlace = "index.html";

std::vector<HelpTopic> builtInIndex() {
    QFile file(QStringLiteral(":/help/keywords.txt"));
    // Without the keyword file the index is empty; the window can still show pages, only with no
    // keywords beside them.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parseHelpIndex(file.readAll().toStdString());
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_index(builtInIndex()) {
    setWindowTitle(QStringLiteral("KELM for Windows ヘルプ"));
    auto* contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("キーワード"));
    m_keywords = new QListWidget(this);
    for (const HelpTopic& topic : m_index) m_keywords->addItem(toQString(topic.keyword));
    m_browser = new QTextBrowser(this);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(contents);
    column->addWidget(m_search);
    column->addWidget(m_keywords, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(contents, &QPushButton::clicked, this, [this] { showPlace(kContentsPlace); });
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::narrow);
    // Enter opens the first row still visible and stops there; with every row hidden it does
    // nothing.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        for (int row = 0; row < m_keywords->count(); ++row)
            if (!m_keywords->item(row)->isHidden()) return openRow(row);
    });
    connect(m_keywords, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openRow(m_keywords->row(item)); });
    connect(m_keywords, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openRow(m_keywords->row(item)); });
}

void HelpWindow::showPlace(std::string_view place) {
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(place)));
}

void HelpWindow::search(std::string_view keyword) {
    // setText sets off narrow through textChanged. The same text again emits nothing, but the rows
    // are then already narrowed to it.
    m_search->setText(toQString(keyword));
    m_search->setFocus();
}

void HelpWindow::narrow(const QString& text) {
    for (int row = 0; row < m_keywords->count(); ++row) {
        QListWidgetItem* item = m_keywords->item(row);
        // Empty text is contained in every keyword, so clearing the field shows all rows again.
        item->setHidden(!item->text().contains(text, Qt::CaseInsensitive));
    }
}

void HelpWindow::openRow(int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < m_index.size())
        showPlace(m_index[static_cast<std::size_t>(row)].place);
}

HelpWindow& QtHelp::shown() {
    // Closing only hides the window, as WA_DeleteOnClose is not set, so the pointer serves the
    // next request too.
    if (m_window == nullptr) m_window = new HelpWindow(m_parent);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return *m_window;
}

void QtHelp::showContents() {
    shown().showPlace(kContentsPlace);
}

void QtHelp::showKeyword(std::string_view keyword) {
    HelpWindow& window = shown();
    const std::optional<std::string> place = helpPlace(window.index(), keyword);
    window.search(keyword);
    // An unknown keyword still narrows the list, while the browser keeps its page.
    if (place) window.showPlace(*place);
}

}  // namespace kelm
