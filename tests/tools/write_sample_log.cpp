// Writes a made-up session log with the game's own record formatters, for the end-to-end test
// of the report program. Usage: write_sample_log [--apart SECONDS] FILE [SESSIONS_PER_CADET
// [CADET ...]]; sessions are a day apart unless --apart says otherwise. A cadet given as
// NAME/dd.mm.yyyy has the ages of that birth date in the headers.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "support/sample_log.h"

int main(int argc, char** argv) {
  qz::test::SampleLogPlan plan;
  if (argc > 2 && std::string(argv[1]) == "--apart") {
    plan.m_nSecondsApart = std::atoll(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::cerr
        << "usage: write_sample_log [--apart SECONDS] FILE [SESSIONS_PER_CADET [CADET ...]]\n";
    return 1;
  }
  if (argc > 2)
    plan.m_nSessionsPerCadet = std::atoi(argv[2]);
  plan.m_vCadets.clear();
  for (int arg = 3; arg < argc; ++arg) {
    const std::string cadet = argv[arg];
    const std::size_t slash = cadet.rfind('/');
    std::array<int, 3> birth{};
    if (slash != std::string::npos &&
        std::sscanf(cadet.c_str() + slash + 1, "%d.%d.%d", &birth[0], &birth[1], &birth[2]) == 3) {
      plan.m_vCadets.push_back(cadet.substr(0, slash));
    } else {
      plan.m_vCadets.push_back(cadet);
      birth = {};
    }
    plan.m_vBirthDates.push_back(birth);
  }
  if (plan.m_vCadets.empty())
    plan.m_vCadets = qz::test::SampleLogPlan().m_vCadets;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << qz::test::WriteSampleLog(plan);
  out.close();
  return out ? 0 : 1;
}
