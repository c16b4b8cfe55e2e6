#pragma once

#include <ostream>
#include <vector>

#include "platform/cadet_identity.h"
#include "report/report_options.h"

namespace qz {

// Exit statuses of a report run.
inline constexpr int kReportOk = 0;
inline constexpr int kReportFailed = 1;        // an input unreadable, an output not written
inline constexpr int kReportInputMissing = 2;  // a log not found: the page says so
inline constexpr int kReportOutputIsInput = 2;

// Reads the logs and writes the page (and the CSV). The outputs are written beside their
// places and moved there only once every log was read, so a failure leaves files already there
// whole; an output that is one of the logs, under whatever name, is refused before anything is
// read. The page's path goes to `out`, what was read and what went wrong to `err`. `records` are
// the household's cadets, which tell cadets of one name apart (see CadetSections).
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
              std::vector<CadetIdentity> records = {});

}  // namespace qz
