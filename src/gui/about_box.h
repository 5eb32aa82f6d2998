#pragma once
// The version box "IDABOUT" (バージョン情報): the program's icon, name and version.

#include <QDialog>

namespace kelm {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace kelm
