/*
 * Binds the About dialog's picture, treats Return or Space as OK before the base dialog sees the
 * key, and runs the box modally over its owner.
 */
#include "app/about_dlg.h"

namespace qz {

CAboutDlg::CAboutDlg(Platform& platform) : Dialog(platform, kTemplateId) {
  Bind(kPictureId, m_picture);
}

bool CAboutDlg::PreTranslateMessage(const Event& e) {
  if (e.type == EventType::kKeyDown && (e.key == Key::kReturn || e.key == Key::kSpace)) {
    OnOK();
    return true;
  }
  return Dialog::PreTranslateMessage(e);
}

void ShowAboutBox(Platform& platform, Dialog& owner) {
  CAboutDlg about(platform);
  about.RunModal(&owner);
}

}  // namespace qz
