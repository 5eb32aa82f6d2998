/*
 * Starts from the request's proposal and lets the command line override it: a different type
 * first, as it brings its own name and options, then the explicit name, which therefore wins.
 */
#include "command_line_post.h"

namespace kelm {

PostAnswer CommandLinePostDialog::choosePostFile(const PostRequest& request) {
    PostAnswer answer{true, request.proposal.name, request.options};
    if (m_type && *m_type != request.options.type) {
        answer.options.type = *m_type;
        const PostProposal proposal = request.propose(*m_type);
        answer.name = proposal.name;
        applyProposal(proposal, answer.options);
    }
    if (m_name) answer.name = *m_name;
    answer.options.startMode = 2;
    m_answered = answer.name;
    return answer;
}

}  // namespace kelm
