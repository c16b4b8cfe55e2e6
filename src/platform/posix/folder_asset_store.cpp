/*
 * Serves assets from one folder. Each file is read whole on first request and cached by name, so
 * later calls return the same stored object. Bitmaps are decoded from ".bmp" files and cached
 * apart from raw bytes. A failed read or decode raises AssetError naming the absolute path. Locate
 * picks the folder by probing fixed candidates in order.
 */
#include "platform/posix/folder_asset_store.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace qz {
namespace {

constexpr const char* kBitmapExtension = ".bmp";

bool IsDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::filesystem::path FullPath(const std::filesystem::path& p) {
  std::error_code ec;
  // When making the path absolute fails, the path is used as given, so an error message still
  // names something.
  std::filesystem::path full = std::filesystem::absolute(p, ec);
  return ec ? p : full.lexically_normal();
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw AssetError("cannot open " + FullPath(path).string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // Reaching end of file sets eof and fail but not bad, so only a real stream error throws here.
  if (in.bad())
    throw AssetError("cannot read " + FullPath(path).string());
  return bytes;
}

}  // namespace

FolderAssetStore::FolderAssetStore(std::filesystem::path dir) : m_dir(std::move(dir)) {}

std::optional<std::filesystem::path> FolderAssetStore::Locate(
    const std::filesystem::path& exe_dir) {
  // The first candidate that is a directory wins; the build-time QZ_DATA_DIR is the last resort.
  for (const std::filesystem::path& candidate :
       {exe_dir / "assets", exe_dir / ".." / "share" / "quizendo",
        std::filesystem::path(QZ_DATA_DIR)}) {
    if (IsDirectory(candidate))
      return FullPath(candidate);
  }
  return std::nullopt;
}

const Bitmap& FolderAssetStore::GetBitmap(const std::string& name) {
  auto found = m_bitmaps.find(name);
  if (found != m_bitmaps.end())
    return found->second;
  const std::filesystem::path path = m_dir / (name + kBitmapExtension);
  std::string why;
  std::optional<Bitmap> bitmap = Bitmap::Decode(ReadWholeFile(path), &why);
  if (!bitmap)
    throw AssetError(FullPath(path).string() + ": " + why);
  // References stay valid because std::map never moves its nodes on insert. A failed decode caches
  // nothing, so the next call tries again.
  return m_bitmaps.emplace(name, std::move(*bitmap)).first->second;
}

const std::vector<std::uint8_t>& FolderAssetStore::GetBytes(const std::string& file_name) {
  auto found = m_files.find(file_name);
  if (found != m_files.end())
    return found->second;
  return m_files.emplace(file_name, ReadWholeFile(m_dir / file_name)).first->second;
}

bool FolderAssetStore::Exists(const std::string& file_name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(m_dir / file_name, ec);
}

}  // namespace qz
