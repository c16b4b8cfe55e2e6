/*
 * A modal form that asks for a new cadet's name and birth date, and on success keeps them as an
 * entry and closes with OK. The start button and Return pressed in any box both go through OnOK. A
 * refusal fills the reason line, plays the refusal sound and puts the focus in the box to mend.
 * Any edit hides that line again. The year check compares against the current year read from the
 * platform clock, so its upper bound moves with the calendar.
 */
#include "app/new_cadet_dlg.h"

#include <cstdlib>

#include "platform/cadet_name.h"
#include "platform/calendar.h"
#include "platform/string_printf.h"
#include "profile/birth_date.h"
#include "profile/setup_panel.h"
#include "profile/sound_ids.h"
#include "ui/palette.h"
#include "ui/typed_number.h"

namespace qz {
namespace {

constexpr char kTextStart[] = "Start training";
constexpr char kTextNoName[] = "Type the cadet's name";
constexpr char kFormatNotADate[] = "%d.%d.%d is not a date";
constexpr char kFormatYearOutOfRange[] = "Year of birth: %d to %d";

constexpr int kItemTitle = 1199;
constexpr ColorRef kBoxBack = Rgb(40, 40, 44);
constexpr int kLargeFontHeight = 16;

// Reads a box's text as a number, allowing blanks and TABs before it. What comes back for text
// that is not a number is up to ReadTypedNumber.
int NumberIn(const EditBox& box) {
  return ReadTypedNumber(box.GetText(), LeadingBlanks::kSpaceAndTab);
}

}  // namespace

CNewCadetDlg::CNewCadetDlg(Platform& platform) : Dialog(platform, kTemplateId) {
  Bind(kItemName, m_editName);
  Bind(kItemDay, m_editDay);
  Bind(kItemMonth, m_editMonth);
  Bind(kItemYear, m_editYear);
  Bind(kItemStart, m_btnStart);
}

bool CNewCadetDlg::OnInitDialog() {
  m_editName.SetLimitText(CSetupPanel::kMaxNameChars);
  // The limits are two digits for day and month and four for the year, so 2016 fits but 20160
  // cannot be typed.
  m_editDay.SetLimitText(2);
  m_editMonth.SetLimitText(2);
  m_editYear.SetLimitText(4);
  Font* large = MakeFont(FontFace::kSans, kLargeFontHeight);
  // The title and the reason line use the one large font made above, as the start button does.
  for (int id : {kItemTitle, kItemWhyNot})
    GetItem(id)->SetFont(large);
  m_btnStart.AutoLoad();
  m_btnStart.SetFont(large);
  m_btnStart.SetLabel(kTextStart);
  FocusItem(kItemName);
  return true;
}

bool CNewCadetDlg::PreTranslateMessage(const Event& e) {
  // Return in any box takes what is typed, as the button does.
  if (e.type == EventType::kKeyDown && e.key == Key::kReturn) {
    // Return is taken here before the dialog's own handling, so it is never passed on to the box
    // that has the focus.
    OnOK();
    return true;
  }
  return Dialog::PreTranslateMessage(e);
}

void CNewCadetDlg::OnCommand(int id, int code) {
  if (id == kItemStart && code == kBnClicked) {
    OnOK();
    return;
  }
  // Any text change in a box hides a shown refusal, so an old reason never stays beside newly
  // typed text.
  if (code == kEnUpdate)
    ShowItem(kItemWhyNot, false);
  Dialog::OnCommand(id, code);
}

CtlColor CNewCadetDlg::OnCtlColor(Control& control) {
  CtlColor colors = Dialog::OnCtlColor(control);
  if (control.Kind() == "edit")
    colors.background = kBoxBack;
  return colors;
}

void CNewCadetDlg::Refuse(const std::string& why, int mend) {
  SetItemText(kItemWhyNot, why);
  ShowItem(kItemWhyNot, true);
  m_platform.sound.Play(kSoundRefusal, kPlayAsync);
  FocusItem(mend);
}

void CNewCadetDlg::OnOK() {
  const std::string name = CleanCadetName(m_editName.GetText());
  // CleanCadetName turns control characters into blanks, so a name that is empty, all blanks or
  // all control characters is refused here.
  if (name.find_first_not_of(' ') == std::string::npos) {
    Refuse(kTextNoName, kItemName);
    return;
  }
  const int day = NumberIn(m_editDay);
  const int month = NumberIn(m_editMonth);
  const int year = NumberIn(m_editYear);
  // The year is formatted from the clock as text and read back as a number, for example "2024"
  // becomes 2024.
  const int this_year = std::atoi(FormatLocalTime(m_platform.clock.Now(), "%Y").c_str());
  switch (CheckBirthDate(day, month, year, this_year)) {
    case BirthDateFault::kNone:
      break;
    case BirthDateFault::kNotADate:
      // The focus goes to the month box when the month is outside 1 to 12, and to the day box
      // otherwise. For example, 31.4.2015 has a valid month, so the day box is the one to mend.
      Refuse(StringPrintf(kFormatNotADate, day, month, year),
             month < 1 || month > 12 ? kItemMonth : kItemDay);
      return;
    case BirthDateFault::kYearOutOfRange:
      Refuse(StringPrintf(kFormatYearOutOfRange, kFirstBirthYear, this_year), kItemYear);
      return;
  }
  // The entry is kept only after both checks pass, so Entry() after kIdOk always holds a checked
  // name and date.
  m_entry = NewCadetEntry{name, day, month, year};
  EndDialog(kIdOk);
}

}  // namespace qz
