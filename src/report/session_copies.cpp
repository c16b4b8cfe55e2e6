/*
 * Keeps, for each cadet and start time, the best copy of a session noted so far, so that a later
 * pass can ask whether a given copy is that one.
 */
#include "report/session_copies.h"

namespace qz {

void SessionCopies::Note(const LogSession& session, std::size_t answers, bool summary,
                         std::size_t log, std::size_t ordinal) {
  if (!session.m_bHeader)
    return;
  const Copy copy{answers, summary, log, ordinal};
  const auto [it, added] = m_best.try_emplace({session.m_strCadet, session.m_dtStart}, copy);
  if (added)
    return;
  const Copy& best = it->second;
  // Compared as a pair: more answers win first, then a summary over none. On a tie the copy
  // already kept stays.
  if (std::tie(copy.m_answerCount, copy.m_hasSummary) >
      std::tie(best.m_answerCount, best.m_hasSummary))
    it->second = copy;
}

bool SessionCopies::IsChosen(const LogSession& session, std::size_t log,
                             std::size_t ordinal) const {
  if (!session.m_bHeader)
    return true;
  const auto it = m_best.find({session.m_strCadet, session.m_dtStart});
  return it == m_best.end() || (it->second.m_logIndex == log && it->second.m_ordinal == ordinal);
}

}  // namespace qz
