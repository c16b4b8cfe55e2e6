/*
 * A software drawing surface of 0x00RRGGBB pixels: callers give logical coordinates, which are
 * clipped to m_clip and multiplied by m_scale to reach output pixels. Every write goes through
 * m_pixels and m_stride, which point either at the canvas's own vector or at lent memory, so
 * switching buffers changes nothing else. Bitmaps are sampled once per logical pixel and each
 * sample is repeated as a scale-by-scale block. Text masks arrive at output resolution and are
 * blended by coverage. Etched frames are built from 1-pixel FillRect lines, so they obey the clip
 * like everything else.
 */
#include "platform/canvas.h"

#include <algorithm>

namespace qz {
namespace {

constexpr std::uint32_t kEtchShadow = 0x808080;
constexpr std::uint32_t kEtchLight = 0xFFFFFF;

// Mixes each of the three colour bytes (shifts 0, 8 and 16) with rounding, leaving the top byte 0.
// For example, dst 0, src 255 and coverage 128 give (255*128+127)/255 = 128.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint8_t coverage) {
  if (coverage == 255)
    return src;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((dst >> shift) & 0xFF);
    const int s = static_cast<int>((src >> shift) & 0xFF);
    const int c = d + ((s - d) * coverage + 127) / 255;
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

}  // namespace

// Negative sizes become 0 and the scale becomes at least 1. m_pixels can take m_ownPixels.data()
// only because the header declares m_ownPixels before it.
Canvas::Canvas(int width, int height, int scale)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_scale(std::max(scale, 1)),
      m_clip{0, 0, m_width, m_height},
      m_ownPixels(static_cast<size_t>(m_width) * m_scale * m_height * m_scale, 0),
      m_pixels(m_ownPixels.data()),
      m_stride(m_width * m_scale) {}

void Canvas::UseLentPixels(std::uint32_t* pixels, int stride) {
  m_pixels = pixels;
  m_stride = stride;
  // The own buffer is freed while lent pixels are in use, so they are never kept twice.
  m_ownPixels.clear();
  m_ownPixels.shrink_to_fit();
}

void Canvas::UseOwnPixels() {
  // A fresh black buffer of PixelWidth x PixelHeight, whose stride is exactly one row.
  m_ownPixels.assign(static_cast<size_t>(PixelWidth()) * PixelHeight(), 0);
  m_pixels = m_ownPixels.data();
  m_stride = PixelWidth();
}

std::vector<std::uint32_t> Canvas::Snapshot() const {
  std::vector<std::uint32_t> copy;
  copy.reserve(static_cast<size_t>(PixelWidth()) * PixelHeight());
  // Copied row by row because lent pixels may have a stride wider than PixelWidth.
  for (int py = 0; py < PixelHeight(); ++py)
    copy.insert(copy.end(), Row(py), Row(py) + PixelWidth());
  return copy;
}

std::uint32_t Canvas::PixelAt(int x, int y) const {
  // Points outside the logical canvas read as 0.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    return 0;
  return Row(y * m_scale)[static_cast<size_t>(x) * m_scale];
}

void Canvas::SetClip(const Rect& clip) {
  // The clip is cut to the canvas, so every later fill and draw stays inside the buffer.
  m_clip = clip.Intersect({0, 0, m_width, m_height});
}

void Canvas::ResetClip() {
  m_clip = {0, 0, m_width, m_height};
}

void Canvas::FillRect(const Rect& r, ColorRef color) {
  const Rect area = r.Intersect(m_clip);
  if (area.Empty())
    return;
  const std::uint32_t pixel = ToPixel(color);
  // Logical rows become output rows. For example, at scale 2, top 3 and bottom 5 fill output rows
  // 6 to 9.
  for (int py = area.top * m_scale; py < area.bottom * m_scale; ++py) {
    std::uint32_t* row = m_pixels + static_cast<size_t>(py) * m_stride;
    std::fill(row + area.left * m_scale, row + area.right * m_scale, pixel);
  }
}

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y) {
  DrawBitmapStretched(bitmap, Rect::FromSize(x, y, bitmap.width, bitmap.height));
}

void Canvas::DrawBitmapStretched(const Bitmap& bitmap, const Rect& dest) {
  if (bitmap.width <= 0 || bitmap.height <= 0 || dest.Empty())
    return;
  // A bitmap with fewer pixels than width x height is not drawn at all.
  if (bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * bitmap.height)
    return;
  const Rect area = dest.Intersect(m_clip);
  if (area.Empty())
    return;
  const size_t stride = static_cast<size_t>(m_stride);
  // Sampled per logical pixel, then enlarged by whole pixels, so a picture looks the same at
  // every scale. The whole window is drawn this way at every frame, so the source column of
  // each output column is worked out once, and each output row is built once and copied.
  const int columns = area.Width();
  m_columnScratch.resize(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    // The source column is measured from dest.left, not area.left, so clipping off the left side
    // does not shift the picture. The 64-bit product avoids overflow. For example, width 10 drawn
    // 20 wide maps output column 5 to source column 2.
    m_columnScratch[static_cast<size_t>(i)] = static_cast<int>(
        static_cast<long long>(area.left + i - dest.left) * bitmap.width / dest.Width());
  }
  const size_t row_pixels = static_cast<size_t>(columns) * m_scale;
  for (int ly = area.top; ly < area.bottom; ++ly) {
    const int sy =
        static_cast<int>(static_cast<long long>(ly - dest.top) * bitmap.height / dest.Height());
    const std::uint32_t* source = bitmap.pixels.data() + static_cast<size_t>(sy) * bitmap.width;
    std::uint32_t* first =
        m_pixels + static_cast<size_t>(ly * m_scale) * stride + area.left * m_scale;
    // At natural width and scale 1 the output columns run one-to-one from the first sampled
    // column, so a block copy gives the same result as the loop.
    if (m_scale == 1 && dest.Width() == bitmap.width) {
      // Natural size on a scale-1 canvas: the row is a plain copy.
      std::copy(source + m_columnScratch[0], source + m_columnScratch[0] + columns, first);
    } else {
      std::uint32_t* out = first;
      for (int i = 0; i < columns; ++i) {
        const std::uint32_t pixel = source[m_columnScratch[static_cast<size_t>(i)]];
        for (int dx = 0; dx < m_scale; ++dx)
          *out++ = pixel;
      }
    }
    // The remaining scale-1 output rows of this logical row repeat the first one.
    for (int dy = 1; dy < m_scale; ++dy) {
      std::copy(first, first + row_pixels, first + static_cast<size_t>(dy) * stride);
    }
  }
}

void Canvas::DrawText(Font& font, std::string_view utf8, const Rect& box, HAlign h, VAlign v,
                      ColorRef color) {
  const Rect logical_area = box.Intersect(m_clip);
  if (logical_area.Empty() || utf8.empty())
    return;
  // The whole string is rendered once. The mask's width and height are in output pixels.
  const TextMask mask = font.Render(utf8);
  if (mask.width <= 0 || mask.height <= 0)
    return;
  if (mask.coverage.size() < static_cast<size_t>(mask.width) * mask.height)
    return;

  // The mask is in output pixels: place and clip it at output resolution.
  const Rect out_box{box.left * m_scale, box.top * m_scale, box.right * m_scale,
                     box.bottom * m_scale};
  const Rect out_area{logical_area.left * m_scale, logical_area.top * m_scale,
                      logical_area.right * m_scale, logical_area.bottom * m_scale};
  int x0 = out_box.left;
  // kLeft and kTop keep the box's corner. Centring a mask wider than the box gives an x0 left of
  // the box, and the intersection below trims it.
  if (h == HAlign::kCenter)
    x0 = out_box.left + (out_box.Width() - mask.width) / 2;
  if (h == HAlign::kRight)
    x0 = out_box.right - mask.width;
  int y0 = out_box.top;
  if (v == VAlign::kCenter)
    y0 = out_box.top + (out_box.Height() - mask.height) / 2;

  // The mask is clipped to the box intersected with the clip, both in output pixels.
  const Rect drawn = Rect::FromSize(x0, y0, mask.width, mask.height).Intersect(out_area);
  if (drawn.Empty())
    return;
  const std::uint32_t pixel = ToPixel(color);
  for (int py = drawn.top; py < drawn.bottom; ++py) {
    // Mask rows and columns are counted from the unclipped origin (x0, y0), so a clipped mask
    // still lines up.
    const std::uint8_t* cover = &mask.coverage[static_cast<size_t>(py - y0) * mask.width];
    std::uint32_t* out = m_pixels + static_cast<size_t>(py) * m_stride;
    for (int px = drawn.left; px < drawn.right; ++px) {
      const std::uint8_t c = cover[px - x0];
      // Zero coverage leaves the pixel as it is, and full coverage replaces it in Blend.
      if (c != 0)
        out[px] = Blend(out[px], pixel, c);
    }
  }
}

void Canvas::DrawEtchedEdge(const Rect& r) {
  // Rectangles narrower or lower than 2 get no frame.
  if (r.Width() < 2 || r.Height() < 2)
    return;
  auto frame = [this](const Rect& f, std::uint32_t pixel) {
    // The pixel value is turned back into a colour so the edges can go through FillRect and its
    // clipping.
    const ColorRef color = Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    FillRect({f.left, f.top, f.right, f.top + 1}, color);
    FillRect({f.left, f.bottom - 1, f.right, f.bottom}, color);
    FillRect({f.left, f.top, f.left + 1, f.bottom}, color);
    FillRect({f.right - 1, f.top, f.right, f.bottom}, color);
  };
  // Shadow first, light one pixel down and right over it: the groove of an etched frame.
  frame({r.left, r.top, r.right - 1, r.bottom - 1}, kEtchShadow);
  // For r = {0,0,10,10}, the shadow frame is {0,0,9,9} and the light frame {1,1,10,10}. The light
  // frame overwrites the shadow where they cross.
  frame({r.left + 1, r.top + 1, r.right, r.bottom}, kEtchLight);
}

}  // namespace qz
