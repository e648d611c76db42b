/*
 * Encodes RGBA pixels to lossless WebP in memory, then writes the bytes to disk. The file is
 * opened only once encoding has succeeded, so an encoder failure leaves an existing file
 * untouched.
 */
#include "webp.h"

#include <webp/encode.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace ag {

namespace {

// The encoder's slowest, smallest setting: it runs once a build, the download every visit.
constexpr int slowest_method = 6;
constexpr float most_effort = 100;

}  // namespace

void write_webp(const std::filesystem::path& path, const std::vector<unsigned char>& rgba, int w, int h) {
    WebPConfig config;
    if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp's version does not match its header");
    config.lossless = 1;
    // Without this the encoder may change the colour of fully transparent pixels to save space.
    config.exact = 1;
    config.method = slowest_method;
    // In lossless mode quality sets how hard the encoder works, not how much detail is lost.
    config.quality = most_effort;

    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw std::runtime_error("libwebp's version does not match its header");
    // Lossless encoding works from ARGB; otherwise the import would convert to YUV and lose colour
    // precision.
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    // The picture lives on the stack, so this owner frees just the buffers libwebp attaches to it,
    // including when a throw below leaves early.
    const std::unique_ptr<WebPPicture, decltype(&WebPPictureFree)> owned(&picture, WebPPictureFree);
    WebPMemoryWriter bytes;
    WebPMemoryWriterInit(&bytes);
    const std::unique_ptr<WebPMemoryWriter, decltype(&WebPMemoryWriterClear)> written(&bytes,
                                                                                      WebPMemoryWriterClear);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &bytes;
    // The stride is w * 4, so rows must be tightly packed. A failed import skips the encoding.
    if (!WebPPictureImportRGBA(&picture, rgba.data(), w * 4) || !WebPEncode(&config, &picture))
        throw std::runtime_error("cannot encode " + path.string() + " (libwebp error " +
                                 std::to_string(picture.error_code) + ")");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.mem), static_cast<std::streamsize>(bytes.size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace ag
