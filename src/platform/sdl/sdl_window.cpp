#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/sdl_window_system.h"

namespace qz {
namespace {

// Whole logical pixels, rounding down also left of and above the canvas.
int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// A window closed by a press (the About box closes on one) has that press's release on the
// way. SDL drops the events of a window that is gone, and would then take the next press of
// the same button for no change and drop it too: the first click after the box would be lost.
// So the window waits, still shown, for the release to reach SDL, but not for long.
constexpr std::uint32_t kReleaseWaitMs = 250;

void AwaitReleaseOfPress() {
  const std::uint32_t start = SDL_GetTicks();
  while ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0 &&
         SDL_GetTicks() - start < kReleaseWaitMs) {
    SDL_Delay(1);
    SDL_PumpEvents();
  }
}

}  // namespace

SdlWindow::SdlWindow(SDL_Window* window, int width, int height, int scale, SdlWindowSystem* system)
    : m_window(window),
      m_id(SDL_GetWindowID(window)),
      m_system(system),
      m_canvas(std::make_unique<Canvas>(width, height, scale)) {
  BindCanvas(SDL_GetWindowSurface(m_window));
}

void SdlWindow::BindCanvas(SDL_Surface* surface) {
  Canvas& canvas = *m_canvas;
  m_bound = true;
  m_boundSurface = surface;
  m_boundPixels = surface != nullptr ? surface->pixels : nullptr;
  m_boundWidth = surface != nullptr ? surface->w : 0;
  m_boundHeight = surface != nullptr ? surface->h : 0;
  m_boundPitch = surface != nullptr ? surface->pitch : 0;
  m_offsetX = std::max(0, (m_boundWidth - canvas.PixelWidth()) / 2);
  m_offsetY = std::max(0, (m_boundHeight - canvas.PixelHeight()) / 2);
  m_borderPending = false;
  if (surface != nullptr && surface->pixels != nullptr &&
      (m_offsetX > 0 || m_offsetY > 0 || surface->w > canvas.PixelWidth() ||
       surface->h > canvas.PixelHeight())) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    m_borderPending = true;
  }
  // Canvas pixels are 0x00RRGGBB, SDL's RGB888.
  const bool fits = surface != nullptr && surface->pixels != nullptr &&
                    surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface) &&
                    surface->pitch % 4 == 0 && surface->w >= canvas.PixelWidth() &&
                    surface->h >= canvas.PixelHeight();
  if (fits) {
    const int stride = surface->pitch / 4;
    canvas.UseLentPixels(static_cast<std::uint32_t*>(surface->pixels) +
                             static_cast<size_t>(m_offsetY) * stride + m_offsetX,
                         stride);
  } else if (m_drawsIntoSurface) {
    canvas.UseOwnPixels();
  }
  m_drawsIntoSurface = fits;
}

bool SdlWindow::IsBoundTo(const SDL_Surface* surface) const {
  return m_bound && surface == m_boundSurface &&
         (surface == nullptr || (surface->pixels == m_boundPixels && surface->w == m_boundWidth &&
                                 surface->h == m_boundHeight && surface->pitch == m_boundPitch));
}

SdlWindow::~SdlWindow() {
  if (m_system != nullptr)
    m_system->Forget(m_id);
  AwaitReleaseOfPress();
  SDL_DestroyWindow(m_window);
}

void SdlWindow::SetScale(int scale) {
  if (scale == m_canvas->Scale())
    return;
  m_canvas = std::make_unique<Canvas>(m_canvas->Width(), m_canvas->Height(), scale);
  m_drawsIntoSurface = false;
  m_bound = false;
}

Point SdlWindow::ToLogical(int x, int y) const {
  const int scale = m_canvas->Scale();
  return {FloorDiv(x - m_offsetX, scale), FloorDiv(y - m_offsetY, scale)};
}

bool SdlWindow::Present(const Rect& area) {
  // SDL makes a new surface after the window changed size, and frees the old one here.
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  if (!IsBoundTo(surface)) {
    const bool was_bound = m_bound;
    const bool drew_into_old = m_drawsIntoSurface;
    BindCanvas(surface);
    if (!was_bound || drew_into_old || m_drawsIntoSurface)
      return false;  // what was drawn is gone: the caller paints everything again
  }
  if (surface == nullptr)
    return true;
  const Canvas& canvas = *m_canvas;
  const int scale = canvas.Scale();
  const Rect canvas_area = area.Intersect({0, 0, canvas.Width(), canvas.Height()});
  // Canvas pixels; the surface may be smaller than the canvas.
  const Rect out = Rect{canvas_area.left * scale, canvas_area.top * scale,
                        canvas_area.right * scale, canvas_area.bottom * scale}
                       .Intersect({0, 0, surface->w - m_offsetX, surface->h - m_offsetY});
  if (out.Empty() && !m_borderPending)
    return true;
  if (!m_drawsIntoSurface && !out.Empty()) {
    if (SDL_MUSTLOCK(surface))
      SDL_LockSurface(surface);
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<size_t>(out.top + m_offsetY) * surface->pitch +
                   static_cast<size_t>(out.left + m_offsetX) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(out.Width(), out.Height(), SDL_PIXELFORMAT_RGB888,
                      canvas.Row(out.top) + out.left, canvas.Stride() * 4, surface->format->format,
                      target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
      SDL_UnlockSurface(surface);
  }
  // A whole frame (the window was uncovered, or the window manager has only now given it the
  // size SDL assumed) also puts the black border back, which the X server does not keep.
  const bool whole_frame = canvas_area == Rect{0, 0, canvas.Width(), canvas.Height()};
  if (m_borderPending || (whole_frame && (m_offsetX > 0 || m_offsetY > 0))) {
    m_borderPending = false;
    SDL_UpdateWindowSurface(m_window);
    return true;
  }
  const SDL_Rect changed{out.left + m_offsetX, out.top + m_offsetY, out.Width(), out.Height()};
  SDL_UpdateWindowSurfaceRects(m_window, &changed, 1);
  return true;
}

void SdlWindow::Raise() {
  SDL_RaiseWindow(m_window);
}

}  // namespace qz
