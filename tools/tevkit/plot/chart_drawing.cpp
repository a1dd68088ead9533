/*
 * Draws a finished Chart with cairo and pango and writes it as PNG, SVG or PDF, chosen by the
 * path's extension. writeChart opens the output, sizes the page for the message legend, lets a
 * Drawing paint it and commits the file once cairo reports success. SVG and PDF bytes reach the
 * output through the writeTo callback of their surfaces, while a PNG is painted in memory and
 * encoded afterwards. Inside Drawing, one pango layout serves for measuring and showing text, so
 * the two steps must stay paired.
 */
#include "plot/chart_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "common/files.h"
#include "platform/host/output_file.h"

namespace tevkit::plot {
namespace {

// A slide of 16:9 for the chart, the message legend below it. Lengths in pixels of the
// PNG, points of SVG and PDF.
constexpr double kWidth = 1280, kChartHeight = 720;
constexpr double kLeft = 96, kRight = kWidth - 40;
// Panels start at 64, 198, 332 and 466; the 30 left between them hold the next panel's name, set
// 20 above its top.
constexpr double kPanelTop = 64, kPanelHeight = 104, kPanelStep = 134;
// Follows from the panel sizes: 64 + 536 - 4 = 596. The axis then falls at 666, and the two lines
// of text below it at 674 and 694 stay inside the 720 of the chart.
constexpr double kMessagesTop = kPanelTop + 4 * kPanelStep - 4, kMessageRow = 22;
constexpr double kAxisY = kMessagesTop + 3 * kMessageRow + 4;
constexpr double kLegendTop = kChartHeight + 8, kLegendRow = 19, kLegendColumn = (kWidth - 2 * 40) / 2;

constexpr const char* kFont = "DejaVu Sans";

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.1, 0.1, 0.1}, kGrid{0.85, 0.85, 0.85}, kZero{0.35, 0.35, 0.35}, kFrame{0.6, 0.6, 0.6};
// Indexed by a series' place in Chart::series, so it needs a colour for each series that chartOf
// makes, in the same order.
constexpr Colour kSeriesColours[] = {{0.1, 0.3, 0.8}, {0.8, 0.15, 0.1}, {0.1, 0.55, 0.2}, {0.5, 0.2, 0.6}};
// The message windows: crew, controller, window 3 and its red alarm form.
constexpr Colour kWindowColours[] = {{0.1, 0.3, 0.8}, {0.1, 0.55, 0.2}, {0.4, 0.4, 0.4}};
constexpr Colour kAlarm{0.85, 0.05, 0.05};
constexpr const char* kWindowNames[] = {"окно 1 (экипаж)", "окно 2 (диспетчер)", "окно 3"};

// Paints one chart on a cairo context. It borrows the context and the chart, which must both
// outlive it, and owns the layout. Text is placed in two steps: set loads the layout and returns
// its size, then show draws whatever was loaded last; nothing may call set in between.
class Drawing {
 public:
  Drawing(cairo_t* cr, const Chart& chart) : cr_(cr), chart_(chart), layout_(pango_cairo_create_layout(cr)) {}
  ~Drawing() { g_object_unref(layout_); }
  // A copy would release the same layout twice.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // The white ground goes first, since later shapes paint over it; a new RGB24 image would
  // otherwise be black. The height includes the legend, which lies below the chart proper.
  void draw(double height) {
    fill(0, 0, kWidth, height, {1, 1, 1});
    text(kLeft, 18, chart_.title, 20, kInk, true);
    for (std::size_t s = 0; s < chart_.series.size(); ++s) panel(chart_.series[s], kPanelTop + s * kPanelStep, s);
    messages();
    timeAxis();
    legend();
  }
  int unknownGlyphs() const { return unknown_; }

 private:
  void colour(const Colour& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void fill(double x, double y, double w, double h, const Colour& c) {
    colour(c);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  }
  void line(double x1, double y1, double x2, double y2, const Colour& c, double width) {
    colour(c);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
  }

  // The text's layout at this size; its width and height.
  std::pair<double, double> set(const std::string& utf8, double size, bool bold = false, double maxWidth = 0) {
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    // An absolute size is in the units of the drawing, so the font's resolution setting does not
    // scale it and the fixed offsets of the layout hold.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    // Width and ellipsis are set on every call, because the layout would otherwise keep those of
    // the text before. With a maxWidth, a longer text is cut with an ellipsis at its end.
    pango_layout_set_width(layout_, maxWidth > 0 ? static_cast<int>(maxWidth * PANGO_SCALE) : -1);
    pango_layout_set_ellipsize(layout_, maxWidth > 0 ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    pango_layout_set_text(layout_, utf8.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout_, &w, &h);
    return {w, h};
  }
  // The text with its top-left corner at (x, y).
  void text(double x, double y, const std::string& utf8, double size, const Colour& c, bool bold = false,
            double maxWidth = 0) {
    set(utf8, size, bold, maxWidth);
    show(x, y, c);
  }
  void show(double x, double y, const Colour& c) {
    // Counted when shown, so a text that is measured and then left out, such as a message number
    // without room, adds nothing.
    unknown_ += pango_layout_get_unknown_glyphs_count(layout_);
    colour(c);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
  }

  // Maps first to 96 and last to 1240; on an axis of 0 to 10, 5 lands at 668. Relies on last being
  // greater than first, as chartOf sees to.
  double xOf(double t) const { return kLeft + (kRight - kLeft) * (t - chart_.first) / (chart_.last - chart_.first); }

  void panel(const Series& s, double top, std::size_t index) {
    const double bottom = top + kPanelHeight;
    // The axis spans the outer ticks, so there must be at least two different ones. With ticks
    // from 0 to 500, the value 250 lies 52 above the bottom, half the panel's height.
    const double low = s.ticks.front(), high = s.ticks.back();
    auto yOf = [&](double v) { return bottom - kPanelHeight * (v - low) / (high - low); };
    text(kLeft, top - 20, s.name, 14, kSeriesColours[index], true);
    for (const double t : chart_.timeTicks) line(xOf(t), top, xOf(t), bottom, kGrid, 1);
    for (const double v : s.ticks) {
      // Zero stands out only when the axis goes below it; otherwise it is the panel's lower edge.
      const bool zero = v == 0 && low < 0;
      line(kLeft, yOf(v), kRight, yOf(v), zero ? kZero : kGrid, zero ? 1.5 : 1);
      const auto [w, h] = set(number(v), 12);
      show(kLeft - 8 - w, yOf(v) - h / 2, zero ? kInk : kZero);
    }
    // The clip keeps the thick curve inside the panel. Without the restore after the stroke it
    // would also cut off the frame's surroundings and the panels that follow.
    cairo_save(cr_);
    cairo_rectangle(cr_, kLeft, top, kRight - kLeft, kPanelHeight);
    cairo_clip(cr_);
    colour(kSeriesColours[index]);
    cairo_set_line_width(cr_, 2);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const double x = xOf(s.points[i].time), y = yOf(s.points[i].value);
      i == 0 ? cairo_move_to(cr_, x, y) : cairo_line_to(cr_, x, y);
    }
    // A path of a single move_to has no line to stroke, so one point gets a small ring.
    if (s.points.size() == 1) cairo_arc(cr_, xOf(s.points[0].time), yOf(s.points[0].value), 2, 0, 2 * M_PI);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    frame(top, kPanelHeight);
  }

  void frame(double top, double height) {
    colour(kFrame);
    cairo_set_line_width(cr_, 1);
    // The half-pixel shift puts a stroke of width 1 on whole pixels of the PNG: at 96.5 it covers
    // 96 to 97 and stays sharp.
    cairo_rectangle(cr_, kLeft + 0.5, top + 0.5, kRight - kLeft - 1, height - 1);
    cairo_stroke(cr_);
  }

  // A row per window; each message a tick, numbered where its number has room.
  void messages() {
    text(8, kMessagesTop + kMessageRow - 8, "Сообщения", 12, kInk, true);
    // Where the last number shown in each window's row ends, with a gap of 3.
    double labelEnd[3] = {0, 0, 0};
    for (const Message& m : chart_.messages) {
      const double top = kMessagesTop + m.window * kMessageRow, x = xOf(m.time);
      const Colour& c = m.red ? kAlarm : kWindowColours[m.window];
      fill(x - 1, top + 12, 2, kMessageRow - 14, c);
      const auto [w, h] = set(std::to_string(m.number), 10);
      // A number near the right edge moves left to stay inside the frame.
      const double at = std::min(x + 2, kRight - w);
      // The tick is already drawn, so a crowded message loses just its number here. After a
      // message at x = 100 with a number 6 wide, the row is taken up to 111; one at 105 would
      // start at 107 and is skipped.
      if (at < labelEnd[m.window]) continue;
      show(at, top, c);
      labelEnd[m.window] = at + w + 3;
    }
    frame(kMessagesTop, 3 * kMessageRow);
  }

  // The time labels under their ticks, each inside the chart's width.
  void timeAxis() {
    line(kLeft, kAxisY, kRight, kAxisY, kInk, 1);
    for (const double t : chart_.timeTicks) {
      line(xOf(t), kAxisY, xOf(t), kAxisY + 5, kInk, 1);
      const auto [w, h] = set(chart_.clocks ? clockLabel(t) : number(t), 12);
      // Centred under the tick, but held between 40 left of the axis and its right end, so the
      // outer labels stay on the page.
      show(std::clamp(xOf(t) - w / 2, kLeft - 40, kRight - w), kAxisY + 8, kInk);
    }
    const auto [w, h] = set(chart_.clocks ? "Время по часам 1, ч:мин:с" : "Номер записи", 12, true);
    show(kRight - w, kAxisY + 28, kInk);
  }

  // Each message with its number, time, window colour and text, in two columns.
  void legend() {
    const std::size_t rows = legendRows(chart_);
    for (const Message& m : chart_.messages) {
      const std::size_t i = static_cast<std::size_t>(m.number - 1);
      // Fills the left column first. With 5 messages there are 3 rows, so message 4 (i = 3) goes
      // to column 1, row 0, at (640, 728). Without messages rows is 0, but then the loop does not
      // run and nothing is divided.
      const double x = 40 + (i / rows) * kLegendColumn, y = kLegendTop + (i % rows) * kLegendRow;
      const Colour& c = m.red ? kAlarm : kWindowColours[m.window];
      fill(x, y + 4, 10, 10, c);
      text(x + 16, y, std::to_string(m.number), 12, kInk, true);
      text(x + 48, y, chart_.clocks ? clockLabel(m.time) : number(m.time).insert(0, "№ "), 12, kZero);
      // Starts 124 into the column and may be 464 wide, which leaves 12 before the next column.
      text(x + 124, y, oneSpaced(m.text), 12, m.red ? kAlarm : kInk, false, kLegendColumn - 136);
    }
    if (chart_.messages.empty()) return;
    // The colour key shares its line with the name of the time axis, which timeAxis sets against
    // the right edge.
    double x = kLeft + 140;
    for (int window = 0; window < 3; ++window) {
      fill(x, kAxisY + 32, 10, 10, kWindowColours[window]);
      const auto [w, h] = set(kWindowNames[window], 12);
      show(x + 14, kAxisY + 28, kInk);
      // Skips the 14 before the name, the name itself and a gap of 20.
      x += w + 34;
    }
    fill(x, kAxisY + 32, 10, 10, kAlarm);
    text(x + 14, kAxisY + 28, "окно 3, красное", 12, kInk);
  }

  // A message as one line: the spaces that laid it out in its window taken together.
  static std::string oneSpaced(const std::string& text) {
    // Drops leading spaces and shortens longer runs to one; a single space at the end can remain.
    // Working by bytes is right for UTF-8, where no part of a longer character equals a space.
    std::string line;
    for (const char c : text)
      if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
    return line;
  }

  static std::string number(double v) {
    char text[32];
    // Whole values print without a decimal point; %g keeps six significant digits, so from a
    // million on it changes to exponent form.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }

 public:
  // Half the messages, rounded up: 5 give 3 rows. Static, because writeChart needs the page height
  // before a Drawing exists.
  static std::size_t legendRows(const Chart& chart) { return (chart.messages.size() + 1) / 2; }

 private:
  cairo_t* cr_;
  const Chart& chart_;
  PangoLayout* layout_;
  int unknown_ = 0;
};

// Called by cairo with each piece of output; a failed write becomes a cairo status, which
// writeChart reads at the end.
cairo_status_t writeTo(void* output, const unsigned char* bytes, unsigned int count) {
  return static_cast<host::OutputFile*>(output)->write({bytes, count}) ? CAIRO_STATUS_SUCCESS
                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

std::string extension(const std::filesystem::path& path) {
  std::string e = path.extension().string();
  // The unsigned char matters: tolower is undefined for negative values, which a plain char of a
  // non-ASCII name can hold.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

}  // namespace

// Ignores case, so "A.PNG" passes. writeChart has no form of output for other extensions, so
// callers need to ask here first.
bool isChartFile(const std::filesystem::path& path) {
  const std::string e = extension(path);
  return e == ".png" || e == ".svg" || e == ".pdf";
}

bool writeChart(const std::filesystem::path& path, const Chart& chart, std::string* error, std::string* warning) {
  host::OutputFile out(path);
  if (!out.open()) {
    *error = whyNotWritten(path, out.error());
    return false;
  }
  // With 5 messages, 728 + 3 * 19 + 12 = 797.
  const double height =
      chart.messages.empty() ? kChartHeight : kLegendTop + Drawing::legendRows(chart) * kLegendRow + 12;
  const std::string e = extension(path);
  // The surface keeps a pointer to out and may write through it until finished, so out is declared
  // first and outlives it.
  Surface surface(e == ".svg"   ? cairo_svg_surface_create_for_stream(writeTo, &out, kWidth, height)
                  : e == ".pdf" ? cairo_pdf_surface_create_for_stream(writeTo, &out, kWidth, height)
                                : cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth),
                                                             static_cast<int>(height)),
                  &cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  int unknown = 0;
  {
    // The block ends the Drawing, and with it the layout made from cr, before cr is destroyed.
    Drawing drawing(cr, chart);
    drawing.draw(height);
    unknown = drawing.unknownGlyphs();
  }
  // Read here because the drawing errors are held in cr, which the next line releases.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS && e == ".png")
    status = cairo_surface_write_to_png_stream(surface.get(), writeTo, &out);
  // SVG and PDF surfaces write their remaining output on finishing, so the surface's status is
  // read after this and the file is committed after both. Committing earlier could keep an
  // incomplete document.
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  surface.reset();
  if (status != CAIRO_STATUS_SUCCESS || !out.commit()) {
    *error = out.error() != 0 ? whyNotWritten(path, out.error()) : cairo_status_to_string(status);
    return false;
  }
  if (unknown > 0) *warning = std::to_string(unknown) + " characters are not in the font " + kFont + ": drawn as boxes";
  return true;
}

}  // namespace tevkit::plot
