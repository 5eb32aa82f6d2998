#pragma once
// Synthetic capture logs of any size, shaped like an evening on NIFTY-Serve: log-in, forums
// with their room lists and rooms full of message threads, library listings, mail, a party,
// billing and log-off, in the service's byte columns. The same seed gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelm::bench {

class LogGenerator {
public:
    explicit LogGenerator(std::uint64_t seed = 1);

    // The CP932 text (CR LF line ends) of one visit, from log-in to log-off.
    std::string nextVisit();

private:
    std::uint64_t next();
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    const std::string& pick(const std::vector<std::string>& words) {
        return words[below(words.size())];
    }

    std::string memberId();
    std::string sentence();
    void forum(std::string& out);
    void room(std::string& out, const std::string& forumName, int roomNo);
    void library(std::string& out, const std::string& forumName);
    void mail(std::string& out);
    void party(std::string& out);
    void billing(std::string& out, const std::string& id);

    std::uint64_t m_state;
    int m_day = 1;
    std::vector<std::string> m_names;
    std::vector<std::string> m_subjects;
    std::vector<std::string> m_phrases;
    std::vector<std::string> m_rooms;
};

// log with stretches of random lines among its own, for tests that compare two ways of reading
// it: binary bytes, lines about a display row long, and lines the recognizers look for, with
// CR LF or LF ends. The same seed gives the same bytes.
std::string withRandomLines(std::string_view log, unsigned seed);

// Writes at least size bytes of whole visits to path; false when it cannot be written.
bool writeGeneratedLog(std::string_view path, std::size_t size, std::uint64_t seed = 1);
// The same visits with random lines among them (withRandomLines with the same seed).
bool writeGeneratedLogWithRandomLines(std::string_view path, std::size_t size, std::uint64_t seed);

}  // namespace kelm::bench
