#pragma once
// The running instances of the program, as the core asks about them before opening a log.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelm {

class Instances {
public:
    virtual ~Instances() = default;

    // True when a log window of this or another running instance shows path (absolute,
    // CP932).
    virtual bool isOpen(std::string_view path) = 0;
    // Tells every other running instance to reload the file history from the profile; with
    // no other instance there is no one to tell.
    virtual void notifyFileHistoryChanged() {}
    // The registered-script numbers the other running instances publish.
    virtual std::vector<std::int16_t> otherScripts() { return {}; }
    // Gives path to an instance that publishes script, to be opened there (and organized);
    // false when none took it.
    virtual bool sendLog(std::int16_t /*script*/, std::string_view /*path*/, bool /*organize*/) {
        return false;
    }
};

// No other instance runs: only this instance's own windows count, as the front end that
// holds them answers.
class SingleInstance final : public Instances {
public:
    using OwnWindowsQuery = std::function<bool(std::string_view path)>;

    SingleInstance() = default;
    explicit SingleInstance(OwnWindowsQuery ownWindowsShow)
        : m_ownWindowsShow(std::move(ownWindowsShow)) {}

    bool isOpen(std::string_view path) override {
        return m_ownWindowsShow && m_ownWindowsShow(path);
    }

private:
    OwnWindowsQuery m_ownWindowsShow;
};

}  // namespace kelm
