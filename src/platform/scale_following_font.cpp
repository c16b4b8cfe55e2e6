/*
 * The window system's scale is read once at Open to open the face, and the wrapper keeps that
 * font. Every later query goes through Current. Current compares the current scale with the one
 * the font was opened at and reopens the face when they differ.
 */
#include "platform/scale_following_font.h"

#include <exception>

namespace qz {

std::unique_ptr<Font> ScaleFollowingFont::Open(FontSource& fonts, FontFace face, int logical_height,
                                               const WindowSystem& windows) {
  const int scale = windows.Scale();
  std::unique_ptr<Font> font = fonts.Open(face, logical_height, scale);
  // A null font from the source gives no wrapper at all.
  if (font == nullptr)
    return nullptr;
  return std::unique_ptr<Font>(
      new ScaleFollowingFont(fonts, face, logical_height, windows, std::move(font), scale));
}

ScaleFollowingFont::ScaleFollowingFont(FontSource& fonts, FontFace face, int logical_height,
                                       const WindowSystem& windows, std::unique_ptr<Font> font,
                                       int scale)
    : m_fonts(fonts),
      m_face(face),
      m_logicalHeight(logical_height),
      m_windows(windows),
      m_font(std::move(font)),
      m_scale(scale) {}

Font& ScaleFollowingFont::Current() const {
  const int scale = m_windows.Scale();
  if (scale != m_scale) {
    // The face opened once already; should it fail now, the old scale still draws something.
    std::unique_ptr<Font> reopened;
    // Unlike Open, a throw here is swallowed. A null or thrown reopen leaves m_scale unchanged, so
    // each later call tries again: going from scale 1 to 2 with failing opens keeps drawing at
    // scale 1 until an open succeeds.
    try {
      reopened = m_fonts.Open(m_face, m_logicalHeight, scale);
    } catch (const std::exception&) {
    }
    if (reopened != nullptr) {
      m_font = std::move(reopened);
      m_scale = scale;
    }
  }
  return *m_font;
}

int ScaleFollowingFont::LineHeight() const {
  return Current().LineHeight();
}

TextMask ScaleFollowingFont::Render(std::string_view utf8) {
  return Current().Render(utf8);
}

int ScaleFollowingFont::MeasureWidth(std::string_view utf8) {
  return Current().MeasureWidth(utf8);
}

}  // namespace qz
