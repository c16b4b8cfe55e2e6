/*
 * Shows the game's windows as stacked layers on one SDL window of 640 x 400 logical pixels times
 * the current scale; the last layer in the list is on top. The window is made on the first
 * AddLayer. Present, RemoveLayer and Raise turn a changed rectangle into screen coordinates and
 * hand it to Compose, which repaints that part of the window from black upwards through every
 * layer. Route hands each input event to the top layer, in that layer's own coordinates.
 */
#include "platform/sdl/web/web_screen.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qz {
namespace {

// The screen is the size of the main window; boxes open inside it.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 400;

}  // namespace

// A function-local static, so there is one screen, made on the first call.
WebScreen& WebScreen::Get() {
  static WebScreen screen;
  return screen;
}

// The size comes from m_scale at the time of creation; later changes of scale go through Rescale.
bool WebScreen::EnsureWindow() {
  if (m_window != nullptr)
    return true;
  // The page sizes the canvas on screen (whole device pixels per canvas pixel); SDL keeps
  // its drawing buffer at the window's size.
  m_window = SDL_CreateWindow("", 0, 0, kScreenWidth * m_scale, kScreenHeight * m_scale, 0);
  return m_window != nullptr;
}

std::uint32_t WebScreen::SdlWindowId() const {
  return m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
}

// Ids only grow from m_nextId, and the new layer goes on top. Only the canvas pointer is kept, so
// the canvas must stay alive until the layer is removed or Rescale replaces it. Nothing is drawn
// here; the layer's first Present draws it.
std::uint32_t WebScreen::AddLayer(Canvas& canvas, int left, int top) {
  if (!EnsureWindow())
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  const std::uint32_t id = m_nextId++;
  m_layers.push_back({id, &canvas, left, top});
  return id;
}

void WebScreen::Rescale(int scale, std::uint32_t id, Canvas& canvas) {
  for (Layer& layer : m_layers) {
    if (layer.id == id)
      layer.canvas = &canvas;
  }
  // Kept even without a window, so that EnsureWindow later opens it at this scale.
  m_scale = scale;
  if (m_window == nullptr)
    return;
  SDL_SetWindowSize(m_window, kScreenWidth * scale, kScreenHeight * scale);
  // The game draws the window again on an expose, at the new scale; until then it is black.
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  expose.window.windowID = SDL_GetWindowID(m_window);
  SDL_PushEvent(&expose);
}

void WebScreen::RemoveLayer(std::uint32_t id) {
  auto found = std::find_if(m_layers.begin(), m_layers.end(),
                            [id](const Layer& layer) { return layer.id == id; });
  if (found == m_layers.end())
    return;
  // Taken before the erase, which invalidates `found`.
  const Rect uncovered =
      Rect::FromSize(found->left, found->top, found->canvas->Width(), found->canvas->Height());
  m_layers.erase(found);
  Compose(uncovered);
}

void WebScreen::Raise(std::uint32_t id) {
  auto found = std::find_if(m_layers.begin(), m_layers.end(),
                            [id](const Layer& layer) { return layer.id == id; });
  // A layer that is missing or already on top needs no redraw.
  if (found == m_layers.end() || found + 1 == m_layers.end())
    return;
  const Layer raised = *found;
  m_layers.erase(found);
  m_layers.push_back(raised);
  Compose(Rect::FromSize(raised.left, raised.top, raised.canvas->Width(), raised.canvas->Height()));
}

Point WebScreen::PlaceOver(std::uint32_t owner, int width, int height) const {
  Rect around{0, 0, kScreenWidth, kScreenHeight};
  for (const Layer& layer : m_layers) {
    if (layer.id == owner)
      around = Rect::FromSize(layer.left, layer.top, layer.canvas->Width(), layer.canvas->Height());
  }
  // A 200 x 100 box over a 640 x 400 owner at (0, 0) goes to (220, 150); a box larger than its
  // owner gets a negative position, which is not clamped.
  return {around.left + (around.Width() - width) / 2, around.top + (around.Height() - height) / 2};
}

void WebScreen::Present(std::uint32_t id, const Rect& area) {
  for (const Layer& layer : m_layers) {
    if (layer.id != id)
      continue;
    const Rect own = area.Intersect({0, 0, layer.canvas->Width(), layer.canvas->Height()});
    // Clipped to the layer's canvas, then moved by the layer's offset: a layer at (100, 50)
    // presenting (0, 0, 10, 10) repaints screen (100, 50, 110, 60).
    Compose({own.left + layer.left, own.top + layer.top, own.right + layer.left,
             own.bottom + layer.top});
    return;
  }
}

void WebScreen::Compose(const Rect& screen_area) {
  if (m_window == nullptr)
    return;
  SDL_Surface* surface = SDL_GetWindowSurface(m_window);
  if (surface == nullptr)
    return;
  const int scale = m_scale;
  // At scale 2, screen (100, 50, 110, 60) becomes output (200, 100, 220, 120), clipped to the
  // surface.
  const Rect out = Rect{screen_area.left * scale, screen_area.top * scale,
                        screen_area.right * scale, screen_area.bottom * scale}
                       .Intersect({0, 0, surface->w, surface->h});
  if (out.Empty())
    return;
  if (SDL_MUSTLOCK(surface))
    SDL_LockSurface(surface);
  // What no layer covers is black; each layer is copied over the ones under it.
  const SDL_Rect whole{out.left, out.top, out.Width(), out.Height()};
  SDL_FillRect(surface, &whole, SDL_MapRGB(surface->format, 0, 0, 0));
  for (const Layer& layer : m_layers) {
    const Canvas& canvas = *layer.canvas;
    const Rect placed = Rect::FromSize(layer.left * scale, layer.top * scale, canvas.PixelWidth(),
                                       canvas.PixelHeight());
    const Rect part = placed.Intersect(out);
    if (part.Empty())
      continue;
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<size_t>(part.top) * surface->pitch +
                   static_cast<size_t>(part.left) * surface->format->BytesPerPixel;
    // The offsets of `part` inside `placed` give the canvas row and column to copy from.
    SDL_ConvertPixels(part.Width(), part.Height(), SDL_PIXELFORMAT_RGB888,
                      canvas.Row(part.top - placed.top) + (part.left - placed.left),
                      canvas.Stride() * 4, surface->format->format, target, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(m_window, &whole, 1);
}

void WebScreen::Route(Event& e) const {
  // Events with window 0 pass unchanged. Every other event goes to the top layer, whichever layer
  // lies under the pointer; a click at (230, 160) on a top layer at (220, 150) arrives as (10,
  // 10).
  if (e.window == 0 || m_layers.empty())
    return;
  const Layer& top = m_layers.back();
  e.window = top.id;
  if (e.type == EventType::kMouseDown || e.type == EventType::kMouseUp ||
      e.type == EventType::kMouseMove) {
    e.x -= top.left;
    e.y -= top.top;
  }
}

}  // namespace qz
