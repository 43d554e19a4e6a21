#pragma once
// The SVG library (and the drawing library it renders with), opened when the first SVG picture
// is read or drawn rather than at start: together they pull in some thirty shared libraries that
// a headless run, which reads the pictures' sizes straight from their files, never uses.
//
// SvgLibrary::load() opens librsvg once per process by the file name the build found and looks
// up every function the picture code calls, typed from the libraries' own headers; cairo's and
// GLib's come through librsvg, which links them. When it cannot be opened the game logs it once
// and SVG pictures are not drawn. Private to engine/window.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace engine {

#define HORROR_SVG_FUNCTIONS(X)                 \
  X(rsvg_handle_new_from_file)                  \
  X(rsvg_handle_set_dpi)                        \
  X(rsvg_handle_get_intrinsic_size_in_pixels)   \
  X(rsvg_handle_get_intrinsic_dimensions)       \
  X(rsvg_handle_render_document)                \
  X(g_error_free)                               \
  X(g_object_unref)                             \
  X(cairo_image_surface_create)                 \
  X(cairo_image_surface_get_data)               \
  X(cairo_image_surface_get_stride)             \
  X(cairo_surface_status)                       \
  X(cairo_surface_flush)                        \
  X(cairo_surface_destroy)                      \
  X(cairo_create)                               \
  X(cairo_scale)                                \
  X(cairo_destroy)

struct SvgLibrary {
#define HORROR_SVG_POINTER(name) decltype(&::name) name = nullptr;
  HORROR_SVG_FUNCTIONS(HORROR_SVG_POINTER)
#undef HORROR_SVG_POINTER

  // The opened library, or null with `error` set (the same message every time). The first call
  // opens it; later calls are free.
  static const SvgLibrary* load(std::string& error);
};

}  // namespace engine
