#pragma once
// The picture toolkit both programs show and save pictures through: PCX files, image
// libraries, pictures in memory, off-screen picture buffers and screen snapshots. Every
// operation returns a result that is not negative on success; each error is found before
// anything is drawn or written. Pictures are clipped to the page; one larger than the page
// (or the buffer it is loaded into) is refused as TooLarge.

namespace machine {
class Machine;
}

namespace pcx {

namespace result {
inline constexpr int Ok = 0;
inline constexpr int CannotOpen = -1;  // the file cannot be opened or created
inline constexpr int BadBufferSize = -2;
inline constexpr int ReadError = -3;
inline constexpr int BadPage = -4;  // a page other than 0 or 1
inline constexpr int NotPcx = -5;   // first byte not 0Ah
inline constexpr int NoDisplayType = -6;
inline constexpr int TooLarge = -7;  // a picture larger than the page or buffer it is put on
inline constexpr int NotLibrary = -12;
inline constexpr int BadLibraryEntry = -13;
inline constexpr int NotInLibrary = -14;
inline constexpr int BufferNoMemory = -22;  // -22 to -26: the picture buffer's memory
inline constexpr int BufferBadKind = -23;
inline constexpr int BufferBadHandle = -24;
inline constexpr int BufferFreeFailed = -25;
inline constexpr int BufferTooLarge = -26;
}  // namespace result

inline constexpr int kEga640x350 = 5;  // the display type both programs select

// Until a valid type is selected (and after an invalid one), drawing and saving give NoDisplayType.
int selectDisplayType(int type);
int setImageWorkBuffer(void* buffer, unsigned size);
// The toolkit as a program finds it when it starts, on the machine given: no display type,
// its own work buffer, every picture buffer handle free.
void resetState(machine::Machine& machine);
int showImageFile(const char* file, int x, int y, int page);
int showLibraryImage(const char* library, const char* image, int x, int y, int page);
int showImageData(const void* data, unsigned length, int x, int y, int page);
// Corners in either order; only the part of the rectangle on the page is saved, and
// showImageFile of the name at the rectangle's corner puts exactly that back. A file that
// cannot be written (a full disk, no scratch folder) is removed and the picture kept in
// memory instead, said once on standard error. ReadError when a side exceeds 65536 pixels,
// CannotOpen for a name no file can have.
int saveScreenImage(const char* file, int x1, int y1, int x2, int y2, int page);
// kind 1 conventional memory, 0 expanded memory, which this machine has none of (BufferNoMemory).
// At most one page (640 x 350); a larger one gives BufferTooLarge.
int createImageBuffer(int kind, int* handle, int type, int width, int height);
int loadLibraryImageToBuffer(const char* library, const char* image, int handle);
// Copies buffer pixels from (sx, sy) onward into the screen rectangle (x1, y1)-(x2, y2);
// x counts in bytes of 8 pixels: a row starts at byte x1 div 8, (x2 - x1 + 1) div 8 bytes long.
int showImageBufferRegion(int handle, int sx, int sy, int x1, int y1, int x2, int y2, int page);
// BufferFreeFailed for a handle that holds no buffer (never made, or freed already).
int freeImageBuffer(int handle);

}  // namespace pcx
