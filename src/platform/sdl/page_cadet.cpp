/*
 * In the browser build, hands the record's file name to the page's Module.qzCadetRecord, only if
 * the page defined it; other builds ignore the name.
 */
#include "platform/sdl/page_cadet.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace qz {

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
EM_JS(void, qz_web_cadet_record, (const char* file_name), {
  if (Module.qzCadetRecord) Module.qzCadetRecord(UTF8ToString(file_name));
});
// clang-format on
}  // namespace

void TellPageCadetRecord(const std::string& file_name) {
  qz_web_cadet_record(file_name.c_str());
}
#else
void TellPageCadetRecord(const std::string&) {}
#endif

}  // namespace qz
