#pragma once

#include <string>

#include "platform/temporary_files.h"

namespace kelm {

// One private directory (mode 0700) under $TMPDIR, else /tmp, made on first use and removed
// with whatever is left in it when this object ends; each file in it is created exclusively
// with mode 0600. A shared temporary directory is never written to directly, so another user
// can neither read the text nor put a file of their own under its name.
class PosixTemporaryFiles final : public TemporaryFiles {
public:
    PosixTemporaryFiles() = default;
    // Under base instead of $TMPDIR.
    explicit PosixTemporaryFiles(std::string base) : m_base(std::move(base)) {}
    ~PosixTemporaryFiles() override;
    PosixTemporaryFiles(const PosixTemporaryFiles&) = delete;
    PosixTemporaryFiles& operator=(const PosixTemporaryFiles&) = delete;

    std::optional<std::string> createFile() override { return createNamedFile("out", ""); }
    std::optional<std::string> createNamedFile(std::string_view stem,
                                               std::string_view extension) override;
    std::string directory() const override;

private:
    bool makeDirectory();

    std::string m_base;
    std::string m_directory;  // the system's bytes
};

}  // namespace kelm
