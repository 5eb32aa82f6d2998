#pragma once
// What poppler reads from a PDF file: its page count and the text of a page.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kelm::test {

inline QString pdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString& path) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfTool("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The non-empty lines of one page (1-based), each run of spaces as one: pdftotext spaces
// the words by their positions.
inline QStringList pdfPageLines(const QString& path, int page) {
    const QString text = pdfTool("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                               QString::number(page), path, "-"});
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        const QString kept = line.simplified().remove(QChar(0x0c));
        if (!kept.isEmpty()) lines << kept;
    }
    return lines;
}

}  // namespace kelm::test
