#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cadet_identity.h"
#include "records/log_reader.h"
#include "report/birth_window.h"

namespace qz {

// Which section of the report each session goes to. Sessions are filed under the cadet's name;
// cadets of one name are told apart by birth date, which the log gives only as an age:
// - with the household's records at hand, a session goes to the record of its name whose birth
//   date gives the logged age on the session's day, titled as the chooser shows that cadet
//   ("Sam", or "Sam (02.03.2016)" where two records share the name);
// - the other sessions of a name are grouped by the birth dates their ages allow: sessions whose
//   windows overlap, directly or through others, are one cadet. A cadet's sessions all allow its
//   own birth date, so they are never split; a name that splits is titled with each group's
//   possible birth dates: "Sam (born between 14.02.2016 and 15.03.2016)".
// A name with at most one record and one group keeps one section under the plain name. Sessions
// whose age says nothing of the cadet (none logged, or the age of the first-run birth date) join
// the one section of their name, or have one of their own: "Sam (birth date unknown)".
class CadetSections {
 public:
  explicit CadetSections(std::vector<CadetIdentity> records = {});

  // First pass: every session the report will show, under the name it is filed under.
  void Note(const std::string& filed_name, const LogSession& session);
  // Sorts the noted sessions into sections; call once, after the last Note.
  void Finish();

  // The title of the section a noted session goes to.
  std::string Title(const std::string& filed_name, const LogSession& session) const;
  // The titles of every section that holds a session.
  const std::set<std::string>& Titles() const { return m_titles; }

 private:
  // Sessions of one name whose birth windows overlap: the days of them all, and the days all
  // allow (empty when m_first > m_last of it).
  struct Group {
    BirthWindow m_span;
    BirthWindow m_common;
    std::string m_title;
  };
  struct Name {
    std::vector<BirthWindow> m_windows;  // of the noted sessions with a usable age
    bool m_unknownAge = false;           // a noted session without one
    bool m_split = false;                // false: one section, the plain name
    std::vector<std::size_t> m_records;  // the records of this name, in the chooser's order
    std::vector<Group> m_groups;         // the sessions no record takes
    std::string m_unknownTitle;
  };

  // The window a session's age allows; none where the header's age says nothing (see .cpp).
  static std::optional<BirthWindow> UsableWindow(const std::string& filed_name,
                                                 const LogSession& session);
  // The index in m_records of the record of `name` that takes a session of `window`.
  std::optional<std::size_t> RecordFor(const Name& name, const BirthWindow& window) const;
  static std::vector<Group> GroupsOf(std::vector<BirthWindow> windows);
  void Split(const std::string& filed_name, Name& name);

  std::vector<CadetIdentity> m_records;
  std::vector<std::int64_t> m_recordDays;  // each record's birth day number
  std::vector<std::string> m_labels;       // each record as the chooser shows it
  std::map<std::string, Name> m_names;
  std::set<std::string> m_titles;
};

}  // namespace qz
