/*
 * Scans the reply prefixes at the start of a subject with a small state machine and replaces them
 * with one counted mark. State 0 expects "Re", 1 follows it, 2 follows "*" or "^", and 3 follows a
 * number; ":" or a space completes a prefix.
 */
#include "output/reply_count.h"

#include "text/sjis.h"

namespace kelm {

namespace {

bool isRe(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && (text[i] == 'R' || text[i] == 'r') &&
           (text[i + 1] == 'E' || text[i + 1] == 'e');
}

}  // namespace

std::string replyCounted(std::string_view subject, char mark) {
    int count = 0;
    int sum = 0;
    int state = 0;
    std::size_t i = 0;
    // Where the last whole prefix ended: a scan that stops inside one ("Report", "Re2x") leaves
    // those letters to the subject instead of eating them.
    int keptCount = 0;
    int keptSum = 0;
    std::size_t kept = 0;
    while (i < subject.size() && !isLeadByte(static_cast<unsigned char>(subject[i]))) {
        char c = subject[i];
        if (state == 0 && isRe(subject, i)) {
            ++count;
            state = 1;
            i += 2;
        } else if (state == 1 && (c == '*' || c == '^')) {
            // Takes back the one that "Re" added, as the number now gives the count: "Re^3: abc"
            // goes 1, 0, 3 and with mark '*' becomes "*4: abc".
            --count;
            state = 2;
            ++i;
        } else if ((state == 1 || state == 2) && c >= '1' && c <= '9') {
            int number = 0;
            // At most four digits are read, which keeps number below 10000; a fifth ends the scan
            // with this prefix left uncounted.
            for (int digits = 0; digits < 4 && i < subject.size() && isAsciiDigit(subject[i]); ++digits)
                number = number * 10 + (subject[i++] - '0');
            count += number;
            state = 3;
        } else if ((state == 1 || state == 3) && (c == ':' || c == ' ')) {
            sum += state == 1 ? 1 : count;
            state = 0;
            ++i;
            keptCount = count;
            keptSum = sum;
            kept = i;
        } else {
            break;
        }
    }
    std::string_view rest = subject.substr(kept);
    // Every whole prefix adds at least 1, so 0 means that none was found.
    if (keptSum == 0) return ":" + std::string(subject);
    return mark + std::to_string(keptCount + 1) + ":" + std::string(rest);
}

}  // namespace kelm
