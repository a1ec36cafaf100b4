/*
 * Turns recipe text into a movie held in memory: the recipe is parsed and checked, each frame is
 * drawn as RGB, converted to planar YUV and encoded to VP8, and a generated tone is encoded to
 * Vorbis if asked for. Both encoders append timed blocks to one movie object, which a muxer can
 * then write. Video has to be encoded first, because the audio step merges its own blocks into the
 * video blocks already there. Track numbers 1 (video) and 2 (audio) tie the blocks to their track
 * entries.
 */
#include "movie/moviegen.h"

#include <vorbis/vorbisenc.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace orrin::movie {

namespace {

using json = nlohmann::json;

bool readColor(const json& j, uint8_t out[3]) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    // The type is tested before the value is read, so a string or a fraction such as 12.5 is
    // refused and not converted.
    if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) return false;
    out[i] = static_cast<uint8_t>(j[i].get<int>());
  }
  return true;
}

bool readPair(const json& j, double& a, double& b) {
  // Both entries are checked before either output is written, so a refused pair leaves a and b as
  // they were.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  a = j[0].get<double>();
  b = j[1].get<double>();
  return true;
}

// Rounds to nearest first and clamps second: 254.6 gives 255, and -3.2 gives 0 where a bare cast
// could not hold it.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Rounded to the nearest whole frame: 6 s at 25 fps is 150. A very short recipe can round to 0, as
// 0.04 s at 1 fps does, which is why renderFrame guards its own count.
uint32_t Recipe::frameCount() const { return static_cast<uint32_t>(std::lround(seconds * fps)); }

std::optional<Recipe> parseRecipe(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into an error message.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Recipe r;
  // Reads one optional number. A missing key counts as success and leaves the default in place; a
  // present one must be a number within lo..hi, both ends included.
  auto number = [&](const char* key, double lo, double hi, double& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
      error = std::string("\"") + key + "\" must be a number in " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    out = j[key].get<double>();
    return true;
  };
  // Read through doubles because the helper writes doubles; the casts below drop any fraction, so
  // a width of 640.9 becomes 640.
  double w = r.width, h = r.height, fps = r.fps;
  if (!number("width", 16, 4096, w) || !number("height", 16, 4096, h) || !number("fps", 1, 120, fps) ||
      !number("seconds", 0.04, 600, r.seconds) || !number("keyframeInterval", 0.04, 600, r.keyframeInterval))
    return std::nullopt;
  r.width = static_cast<uint32_t>(w);
  r.height = static_cast<uint32_t>(h);
  r.fps = static_cast<uint32_t>(fps);
  // Tested after the fraction is gone, so 321.5 is refused as 321. Even sizes let every 2x2 block
  // of pixels share one chroma sample with none left over.
  if (r.width % 2 || r.height % 2) {
    error = "width and height must be even";
    return std::nullopt;
  }
  if (j.contains("background") && !readColor(j["background"], r.background)) {
    error = "\"background\" must be [r, g, b]";
    return std::nullopt;
  }
  if (j.contains("shapes")) {
    for (const json& s : j["shapes"]) {
      Shape shape;
      const std::string kind = s.value("kind", "");
      shape.circle = kind == "circle";
      // A missing field is replaced by a null JSON value, which the readers refuse because it is
      // no array and is_number refuses as well, so absent and mistyped fields end in the same
      // message. Only the size field that belongs to the kind is demanded.
      if ((kind != "rect" && kind != "circle") || !readColor(s.value("color", json()), shape.color) ||
          !readPair(s.value("from", json()), shape.fromX, shape.fromY) ||
          !readPair(s.value("to", json()), shape.toX, shape.toY) ||
          (shape.circle ? !s.value("radius", json()).is_number()
                        : !readPair(s.value("size", json()), shape.width, shape.height))) {
        error = "a shape needs kind rect|circle, color, from, to and size (rect) or radius (circle)";
        return std::nullopt;
      }
      if (shape.circle) shape.radius = s["radius"].get<double>();
      r.shapes.push_back(shape);
    }
  }
  if (j.contains("audio")) {
    const json& a = j["audio"];
    r.audio = true;
    r.rate = a.value("rate", 48000u);
    r.channels = a.value("channels", 2u);
    r.tone = a.value("tone", 440.0);
    r.volume = a.value("volume", 0.25);
    if (r.channels < 1 || r.channels > 2 || r.rate < 8000 || r.rate > 192000) {
      error = "audio needs 1 or 2 channels at 8000..192000 Hz";
      return std::nullopt;
    }
  }
  return r;
}

std::vector<uint8_t> renderFrame(const Recipe& r, uint32_t index) {
  std::vector<uint8_t> rgb(static_cast<size_t>(r.width) * r.height * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) std::copy(r.background, r.background + 3, &rgb[i]);
  const uint32_t frames = std::max<uint32_t>(1, r.frameCount());
  // Runs from 0 at the first frame to exactly 1 at the last, hence the division by frames - 1:
  // with 150 frames, index 149 gives 1. A single frame stays at the start position.
  const double t = frames > 1 ? static_cast<double>(index) / (frames - 1) : 0.0;
  // Shapes are painted in recipe order, so a later one covers an earlier one where they overlap.
  for (const Shape& s : r.shapes) {
    const double cx = s.fromX + (s.toX - s.fromX) * t;
    const double cy = s.fromY + (s.toY - s.fromY) * t;
    // The recipe's from and to are positions of the shape's centre, so half extents are needed on
    // both sides.
    const double hw = s.circle ? s.radius : s.width / 2, hh = s.circle ? s.radius : s.height / 2;
    // The box is cut to the frame, which keeps the pixel writes in bounds for a shape that is
    // partly or wholly outside. The upper ends are exclusive, and partly covered pixels are
    // painted whole: a rectangle 5 wide centred at 10 spans 7.5..12.5 and fills columns 7 to 12.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - hw)));
    const int x1 = std::min(static_cast<int>(r.width), static_cast<int>(std::ceil(cx + hw)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - hh)));
    const int y1 = std::min(static_cast<int>(r.height), static_cast<int>(std::ceil(cy + hh)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (s.circle) {
          // Distance is measured from the pixel's centre, half a pixel in from its corner, which
          // keeps the disc symmetric about cx and cy.
          const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          if (dx * dx + dy * dy > s.radius * s.radius) continue;
        }
        std::copy(s.color, s.color + 3, &rgb[(static_cast<size_t>(y) * r.width + x) * 3]);
      }
    }
  }
  return rgb;
}

std::vector<uint8_t> rgbToI420(const std::vector<uint8_t>& rgb, uint32_t w, uint32_t h) {
  const size_t lumaSize = static_cast<size_t>(w) * h;
  // Rounded up, so an odd width or height still gets a chroma sample for its last column or row.
  const size_t cw = (w + 1) / 2, ch = (h + 1) / 2;
  std::vector<uint8_t> out(lumaSize + 2 * cw * ch);
  uint8_t* U = out.data() + lumaSize;
  uint8_t* V = U + cw * ch;
  auto luma = [](double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Black maps to 16 and white to 16 + 219 = 235.
      out[static_cast<size_t>(y) * w + x] = clampByte(16 + 219.0 / 255.0 * luma(p[0], p[1], p[2]));
    }
  }
  for (size_t cy = 0; cy < ch; ++cy) {
    for (size_t cx = 0; cx < cw; ++cx) {
      double r = 0, g = 0, b = 0;
      int n = 0;
      for (size_t dy = 0; dy < 2; ++dy) {
        for (size_t dx = 0; dx < 2; ++dx) {
          const size_t x = cx * 2 + dx, y = cy * 2 + dy;
          // Beyond an odd edge there are fewer than four pixels; n counts those really added, and
          // the average divides by it. It is at least 1, since the block's first pixel is inside
          // the picture.
          if (x >= w || y >= h) continue;
          const uint8_t* p = &rgb[(y * w + x) * 3];
          r += p[0], g += p[1], b += p[2], ++n;
        }
      }
      r /= n, g /= n, b /= n;
      const double yy = luma(r, g, b);
      // The divisors are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which scale each difference to at
      // most half the full range. Pure blue has luma 18.4, so 236.6 / 1.8556 = 127.5, times 224 /
      // 255 = 112, and U is 240. Greys give 128 in both planes.
      U[cy * cw + cx] = clampByte(128 + 224.0 / 255.0 * (b - yy) / 1.8556);
      V[cy * cw + cx] = clampByte(128 + 224.0 / 255.0 * (r - yy) / 1.5748);
    }
  }
  return out;
}

namespace {

bool encodeVideo(const Recipe& r, WebmMovie& movie, std::string& error) {
  vpx_codec_enc_cfg_t cfg;
  if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &cfg, 0) != VPX_CODEC_OK) {
    error = "libvpx has no VP8 encoder configuration";
    return false;
  }
  cfg.g_w = r.width;
  cfg.g_h = r.height;
  // One tick is one frame, so the frame index serves directly as the timestamp and drain converts
  // it to milliseconds.
  cfg.g_timebase = {1, static_cast<int>(r.fps)};
  cfg.g_threads = 1;
  // No lookahead: the encoder does not hold frames back to study later ones.
  cfg.g_lag_in_frames = 0;
  cfg.rc_target_bitrate = 2000;
  cfg.rc_min_quantizer = 2;
  cfg.rc_max_quantizer = 20;
  cfg.kf_mode = VPX_KF_DISABLED;  // key frames are placed by the recipe's interval
  vpx_codec_ctx_t codec;
  if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &cfg, 0) != VPX_CODEC_OK) {
    error = std::string("VP8 encoder: ") + vpx_codec_error(&codec);
    return false;
  }
  // In frames: 1 s at 25 fps forces key frames at 0, 25, 50 and so on. The minimum of 1 covers an
  // interval that rounds to 0, which would make the modulo below divide by zero.
  const uint32_t interval = std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(r.keyframeInterval * r.fps)));
  bool ok = true;
  // Moves the finished packets into movie.blocks. It has to run after each encode call, since the
  // packets belong to the encoder and may be overwritten by the next call; their bytes are copied
  // here.
  auto drain = [&] {
    const vpx_codec_cx_pkt_t* pkt;
    vpx_codec_iter_t iter = nullptr;
    while ((pkt = vpx_codec_get_cx_data(&codec, &iter))) {
      if (pkt->kind != VPX_CODEC_CX_FRAME_PKT) continue;
      WebmBlock b;
      b.track = 1;
      // Integer division drops the fraction: frame 1 at 30 fps lies at 33 ms. Each time is
      // computed from the frame number, so the error does not add up.
      b.timeMs = pkt->data.frame.pts * 1000 / r.fps;
      b.key = (pkt->data.frame.flags & VPX_FRAME_IS_KEY) != 0;
      const auto* bytes = static_cast<const uint8_t*>(pkt->data.frame.buf);
      b.frames.emplace_back(bytes, bytes + pkt->data.frame.sz);
      movie.blocks.push_back(std::move(b));
    }
  };
  for (uint32_t i = 0; i < r.frameCount() && ok; ++i) {
    std::vector<uint8_t> yuv = rgbToI420(renderFrame(r, i), r.width, r.height);
    vpx_image_t img;
    // Wraps the buffer without copying, so yuv must live until the encode call returns. Alignment
    // 1 means rows without padding, which is how rgbToI420 lays out the planes.
    vpx_img_wrap(&img, VPX_IMG_FMT_I420, r.width, r.height, 1, yuv.data());
    const vpx_enc_frame_flags_t flags = i % interval == 0 ? VPX_EFLAG_FORCE_KF : 0;
    if (vpx_codec_encode(&codec, &img, i, 1, flags, VPX_DL_GOOD_QUALITY) != VPX_CODEC_OK) {
      error = std::string("VP8 encoder: ") + vpx_codec_error(&codec);
      ok = false;
    }
    drain();
  }
  // A null image tells the encoder that the input has ended, and the drain collects what it still
  // held.
  if (ok && vpx_codec_encode(&codec, nullptr, 0, 1, 0, VPX_DL_GOOD_QUALITY) == VPX_CODEC_OK) drain();
  vpx_codec_destroy(&codec);
  return ok;
}

// Copies the packet, whose memory belongs to libvorbis and is reused for later packets.
std::vector<uint8_t> packetBytes(const ogg_packet& p) { return std::vector<uint8_t>(p.packet, p.packet + p.bytes); }

bool encodeAudio(const Recipe& r, WebmMovie& movie, WebmTrack& track, std::string& error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, static_cast<long>(r.channels), static_cast<long>(r.rate), 0.3f) != 0) {
    // The info structure is cleared on failure too, because the setup may have allocated parts of
    // it.
    vorbis_info_clear(&vi);
    error = "Vorbis encoder refused the rate or channel count";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  // A Vorbis decoder needs these three headers before any audio, in this order. They go into the
  // track entry and not into blocks.
  track.codecPrivate = xiphLace({packetBytes(h0), packetBytes(h1), packetBytes(h2)});

  std::vector<WebmBlock> blocks;
  int64_t previousGranule = 0;
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        WebmBlock b;
        b.track = 2;
        // A packet's granule position counts the samples up to its end, so its start is the
        // position of the packet before it. At 48000 Hz, a previous position of 1024 gives 21 ms.
        b.timeMs = previousGranule * 1000 / r.rate;
        b.key = true;
        b.frames.push_back(packetBytes(op));
        blocks.push_back(std::move(b));
        if (op.granulepos >= 0) previousGranule = op.granulepos;
      }
    }
  };
  const uint64_t total = static_cast<uint64_t>(r.seconds * r.rate);
  const double pi = std::acos(-1.0);
  for (uint64_t at = 0; at < total;) {
    // Samples go in by chunks of up to 1024. For 6 s at 48000 Hz that is 281 full chunks and a
    // last one of 256.
    const int n = static_cast<int>(std::min<uint64_t>(1024, total - at));
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      // A tone that pulses twice a second.
      const double t = static_cast<double>(at + i) / r.rate;
      // Swings between 1 and 0: full at 0 s, silent at 0.25 s, full again at 0.5 s.
      const double envelope = 0.5 + 0.5 * std::cos(2 * pi * 2 * t);
      const double v = r.volume * envelope * std::sin(2 * pi * r.tone * t);
      for (uint32_t c = 0; c < r.channels; ++c) buffer[c][i] = static_cast<float>(v);
    }
    vorbis_analysis_wrote(&vd, n);
    drain();
    at += n;
  }
  // Zero samples mark the end of the stream; without this the encoder would keep its last buffered
  // samples.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  // The info structure goes last because the encoder state still refers to it.
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);

  // Interleave with the video by time (video first at equal times).
  std::vector<WebmBlock> merged;
  // One pass is enough, as both lists already run in time order. The writer keeps this order and
  // starts a new cluster when time steps back.
  size_t v = 0;
  for (WebmBlock& a : blocks) {
    while (v < movie.blocks.size() && movie.blocks[v].timeMs <= a.timeMs) merged.push_back(std::move(movie.blocks[v++]));
    merged.push_back(std::move(a));
  }
  while (v < movie.blocks.size()) merged.push_back(std::move(movie.blocks[v++]));
  movie.blocks = std::move(merged);
  return true;
}

}  // namespace

std::optional<WebmMovie> buildMovie(const Recipe& r, std::string& error) {
  WebmMovie movie;
  WebmTrack video;
  video.number = 1;
  video.type = 1;
  video.codecId = "V_VP8";
  video.width = r.width;
  video.height = r.height;
  movie.tracks.push_back(video);
  // Taken from the frame count and not from the recipe's seconds, so it matches the frames
  // encoded: 150 frames at 25 fps give 6000 ms.
  movie.durationMs = r.frameCount() * 1000.0 / r.fps;
  if (!encodeVideo(r, movie, error)) return std::nullopt;
  if (r.audio) {
    WebmTrack audio;
    audio.number = 2;
    audio.type = 2;
    audio.codecId = "A_VORBIS";
    audio.sampleRate = r.rate;
    audio.channels = r.channels;
    if (!encodeAudio(r, movie, audio, error)) return std::nullopt;
    // Added only now because the track is copied into the list, and encodeAudio has just filled in
    // its codecPrivate.
    movie.tracks.push_back(audio);
  }
  return movie;
}

}  // namespace orrin::movie
