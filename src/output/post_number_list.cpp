/*
 * Builds the list one number at a time, keeping the finished runs apart from the open one, so a
 * longer run is rendered again in place of its shorter form.
 */
#include "output/post_number_list.h"

namespace kelm {

std::string PostNumberList::rendered(std::int32_t runFirst, std::int32_t runLast) const {
    std::string text = m_closed;
    if (!text.empty()) text += ',';
    text += std::to_string(runFirst);
    if (runLast != runFirst) text += '-' + std::to_string(runLast);
    return text;
}

bool PostNumberList::add(std::int32_t number) {
    if (number == 0) return true;
    const bool extends = m_last != 0 && number == m_last + 1;
    std::string closed = m_closed;
    std::string text;
    if (extends) {
        text = rendered(m_first, number);
    } else {
        if (m_last != 0) m_closed = m_text;
        text = rendered(number, number);
    }
    if (text.size() > m_room) {
        // Starting a new run may already have moved the old one into m_closed, so that is undone.
        m_closed = std::move(closed);
        return false;
    }
    m_text = std::move(text);
    if (!extends) m_first = number;
    m_last = number;
    return true;
}

}  // namespace kelm
