#pragma once
// The replay program's drawing layer: the operations the program asks for, on
// the machine's two EGA pages. Coordinates are pixels from the top-left corner, y down;
// rectangles include both corners. Everything is clipped to the page: nothing is ever
// written outside video memory or a caller's buffer. Results are never tested by callers.

#include <cstddef>
#include <cstdint>

namespace machine {
class Machine;
}

namespace graphics {

// initgraph's driver and mode.
inline constexpr int DETECT = 0;
inline constexpr int EGA = 3;
inline constexpr int EGAHI = 1;  // 640 x 350, 16 colours, two pages

// graphresult's codes.
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;  // no driver registered and none on disk
inline constexpr int grInvalidDriver = -4;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;

// Fill patterns.
inline constexpr int EMPTY_FILL = 0, SOLID_FILL = 1, LINE_FILL = 2, LTSLASH_FILL = 3, SLASH_FILL = 4, BKSLASH_FILL = 5,
                     LTBKSLASH_FILL = 6, HATCH_FILL = 7, XHATCH_FILL = 8, INTERLEAVE_FILL = 9, WIDE_DOT_FILL = 10,
                     CLOSE_DOT_FILL = 11;
// Write modes of lines and putimage operations.
inline constexpr int COPY_PUT = 0, XOR_PUT = 1;
inline constexpr int SOLID_LINE = 0, USERBIT_LINE = 4, NORM_WIDTH = 1;

// The EGA/VGA driver the program carries; registered from memory, no driver file is read.
extern const unsigned char egavgaDriver[];
int registerfarbgidriver(const void* driver);  // the driver number, or a negative graphresult

void initgraph(int* driver, int* mode, const char* path);
// The layer as a program finds it when it starts, drawing on the machine given: no driver
// registered, not initialised, result grOk, the default settings.
void resetState(machine::Machine& machine);
int graphresult();  // the last operation's result; reading it resets it to grOk
int getgraphmode();
void setgraphmode(int mode);  // graphics mode again: both pages cleared, settings at their defaults
void closegraph();            // text mode; video memory keeps its pixels

void setactivepage(int page);
int getactivepage();
void setvisualpage(int page);  // the host always shows page 0

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
// SOLID_LINE, or USERBIT_LINE with its 16-bit pattern (bit 15 first); one pixel wide.
void setlinestyle(int style, unsigned pattern, int thickness);
void setwritemode(int mode);

void bar(int left, int top, int right, int bottom);
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
// The 8 x 8 font: codes 0-127 from the layer's own table, 128-255 from the table that
// interrupt vector 1Fh points at. Only set pixels are drawn, in the current colour.
void outtextxy(int x, int y, const char* text);

// Image buffers for getimage and putimage. A buffer sized by imagesize for one rectangle
// serves every smaller one.
struct ImageBuffer {
  std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  explicit operator bool() const { return bytes != nullptr; }
};
unsigned imagesize(int left, int top, int right, int bottom);
// A buffer from the machine's heap; empty when none can be had.
ImageBuffer allocateImage(unsigned size);
void releaseImage(ImageBuffer& buffer);
void getimage(int left, int top, int right, int bottom, ImageBuffer buffer);
void putimage(int left, int top, ImageBuffer buffer, int op);

}  // namespace graphics
