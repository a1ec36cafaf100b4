/*
 * Decodes video packets through libvpx and audio packets through libvorbis or libopus. For video,
 * decode() takes one packet and nextPicture() then hands out its pictures until it returns false.
 * For audio, initialize() prepares one codec and an interleaved 16-bit buffer, which decode()
 * fills and passes to the sink. Calling either initialize() again first frees the previous
 * decoder.
 */
#include "vx/movie/avdecoders.h"

#include <opus/opus.h>
#include <vorbis/codec.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vx {

// Decoder state plus the position in the list of frames from the latest packet.
struct AvVideoDecoder::Context {
  vpx_codec_ctx_t codec{};
  vpx_codec_iter_t iterator = nullptr;
};

AvVideoDecoder::AvVideoDecoder() = default;

AvVideoDecoder::~AvVideoDecoder() {
  if (context_) vpx_codec_destroy(&context_->codec);
}

bool AvVideoDecoder::initialize(VideoCodec codec) {
  if (context_) {
    vpx_codec_destroy(&context_->codec);
    context_.reset();
  }
  vpx_codec_iface_t* iface = codec == VideoCodec::VP8   ? vpx_codec_vp8_dx()
                             : codec == VideoCodec::VP9 ? vpx_codec_vp9_dx()
                                                        : nullptr;
  if (!iface) return false;
  // Becomes the member only after the codec has opened, so a non-null context_ means a usable
  // decoder; the other methods and the destructor rely on that.
  auto context = std::make_unique<Context>();
  vpx_codec_dec_cfg_t cfg{};
  cfg.threads = 8;
  const vpx_codec_flags_t flags = codec == VideoCodec::VP9 ? VPX_CODEC_USE_FRAME_THREADING : 0;
  if (vpx_codec_dec_init(&context->codec, iface, &cfg, flags) != VPX_CODEC_OK) {
    vpx_codec_destroy(&context->codec);
    return false;
  }
  context_ = std::move(context);
  return true;
}

bool AvVideoDecoder::decode(const uint8_t* data, uint32_t size) {
  if (!context_) return false;
  // A null iterator makes nextPicture() start at the first frame of this packet.
  context_->iterator = nullptr;
  return vpx_codec_decode(&context_->codec, data, size, nullptr, 0) == VPX_CODEC_OK;
}

// The planes are not copied: out points into libvpx's buffers, which stay valid only until the
// next decode() or the decoder's destruction. False means either no more frames or a format that
// is not accepted.
bool AvVideoDecoder::nextPicture(AvPicture& out) {
  if (!context_) return false;
  const vpx_image_t* img = vpx_codec_get_frame(&context_->codec, &context_->iterator);
  if (!img) return false;
  if (!(img->fmt & VPX_IMG_FMT_PLANAR) || (img->fmt & VPX_IMG_FMT_HAS_ALPHA) || (img->fmt & VPX_IMG_FMT_HIGHBITDEPTH))
    return false;
  out.width = img->d_w;
  out.height = img->d_h;
  out.chromaShiftX = img->x_chroma_shift;
  out.chromaShiftY = img->y_chroma_shift;
  const bool swapped = (img->fmt & VPX_IMG_FMT_UV_FLIP) != 0;
  out.planes[0] = img->planes[VPX_PLANE_Y];
  out.planes[1] = img->planes[swapped ? VPX_PLANE_V : VPX_PLANE_U];
  out.planes[2] = img->planes[swapped ? VPX_PLANE_U : VPX_PLANE_V];
  out.strides[0] = img->stride[VPX_PLANE_Y];
  out.strides[1] = img->stride[swapped ? VPX_PLANE_V : VPX_PLANE_U];
  out.strides[2] = img->stride[swapped ? VPX_PLANE_U : VPX_PLANE_V];
  return out.strides[0] != 0 && out.strides[1] != 0 && out.strides[2] != 0;
}

// The flags record which libvorbis parts were set up, so that an early return from initialize()
// clears just those. The destructor goes in reverse order, because the block refers to the dsp
// state and that to the info.
struct AvAudioDecoder::Vorbis {
  vorbis_info info{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  bool dspReady = false;
  bool blockReady = false;

  Vorbis() { vorbis_info_init(&info); }
  ~Vorbis() {
    if (blockReady) vorbis_block_clear(&block);
    if (dspReady) vorbis_dsp_clear(&dsp);
    vorbis_info_clear(&info);
  }
};

AvAudioDecoder::AvAudioDecoder() = default;
AvAudioDecoder::~AvAudioDecoder() { release(); }

// Returns to the state without a codec, in which decode() fails. Also runs at the start of
// initialize() and on destruction.
void AvAudioDecoder::release() {
  vorbis_.reset();
  if (opus_) opus_decoder_destroy(static_cast<OpusDecoder*>(opus_));
  opus_ = nullptr;
  codec_ = AudioCodec::None;
  frameCapacity_ = 0;
  pcm_.clear();
}

int16_t AvAudioDecoder::floatToPcm16(float v) {
  // Works in double and clamps before the cast, since converting an out-of-range value to int16_t
  // is undefined. 0.5 gives 16384, while 1.0 gives 32768 and is clamped to 32767.
  const double scaled = std::trunc(static_cast<double>(v) * 32768.0);
  if (!(scaled > -32768.0)) return -32768;  // NaN too
  if (scaled > 32767.0) return 32767;
  return static_cast<int16_t>(scaled);
}

// Splits the three Vorbis headers out of one block: a leading byte of 2 (packet count less one),
// the sizes of the first two packets, then the packets themselves. The third takes whatever
// remains. The resulting spans point into setup.
bool AvAudioDecoder::splitVorbisSetup(std::span<const uint8_t> setup, std::span<const uint8_t> packets[3]) {
  if (setup.size() <= 2 || setup[0] != 2) return false;
  size_t at = 1;
  size_t sizes[2] = {0, 0};
  for (size_t& size : sizes) {
    for (;;) {
      if (at >= setup.size()) return false;
      const uint8_t b = setup[at++];
      // A size is the sum of its bytes up to and including the first below 255: 255, 45 means 300,
      // and exactly 255 is written 255, 0.
      size += b;
      if (b != 255) break;
    }
  }
  // Compares by subtraction so that large sizes cannot wrap; the first test ensures that the
  // second subtraction does not go below zero.
  if (sizes[0] > setup.size() - at || sizes[1] > setup.size() - at - sizes[0]) return false;
  packets[0] = setup.subspan(at, sizes[0]);
  packets[1] = setup.subspan(at + sizes[0], sizes[1]);
  packets[2] = setup.subspan(at + sizes[0] + sizes[1]);
  return true;
}

bool AvAudioDecoder::initialize(AudioCodec codec, uint32_t rate, uint32_t channels, std::span<const uint8_t> setup) {
  release();
  if (channels == 0) return false;
  if (codec == AudioCodec::Vorbis) {
    std::span<const uint8_t> packets[3];
    if (!splitVorbisSetup(setup, packets)) return false;
    auto v = std::make_unique<Vorbis>();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    bool ok = true;
    // libvorbis needs the identification, comment and setup headers in this order, with the first
    // marked as the beginning of the stream.
    for (int i = 0; i < 3 && ok; ++i) {
      ogg_packet op{};
      op.packet = const_cast<unsigned char*>(packets[i].data());
      op.bytes = static_cast<long>(packets[i].size());
      op.b_o_s = i == 0 ? 1 : 0;
      op.packetno = i;
      ok = vorbis_synthesis_headerin(&v->info, &comment, &op) == 0;
    }
    // The comments are needed only while parsing, and are freed here before any of the returns
    // below.
    vorbis_comment_clear(&comment);
    if (!ok || vorbis_synthesis_init(&v->dsp, &v->info) != 0) return false;
    v->dspReady = true;
    // The stream's own header must match the caller's values, since decode() indexes libvorbis's
    // channel arrays by channels_.
    if (v->info.channels != static_cast<int>(channels) || v->info.rate != static_cast<long>(rate)) return false;
    if (vorbis_block_init(&v->dsp, &v->block) != 0) return false;
    v->blockReady = true;
    vorbis_ = std::move(v);
    // Shares 4096 samples among the channels: stereo gets 2048 frames per sink call. The lower
    // bound keeps the decode loop advancing for very large channel counts.
    frameCapacity_ = std::max<uint32_t>(1, 4096 / channels);
  } else if (codec == AudioCodec::Opus) {
    if ((rate != 48000 && rate != 24000 && rate != 16000 && rate != 12000 && rate != 8000) ||
        (channels != 1 && channels != 2))
      return false;
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(static_cast<opus_int32>(rate), static_cast<int>(channels), &error);
    if (!decoder || error != OPUS_OK) {
      if (decoder) opus_decoder_destroy(decoder);
      return false;
    }
    opus_ = decoder;
    // 2880 frames at 48000 Hz, 480 at 8000 Hz.
    frameCapacity_ = static_cast<uint32_t>(rate * 0.06 + 0.5);  // 60 ms
  } else {
    return false;
  }
  // Set only once the decoder exists, so a failed initialize() leaves decode() returning false.
  codec_ = codec;
  channels_ = channels;
  pcm_.assign(static_cast<size_t>(frameCapacity_) * channels, 0);
  return true;
}

// frames counts samples per channel and stays 0 on failure, even if the sink already received some
// of the packet.
bool AvAudioDecoder::decode(const uint8_t* data, uint32_t size, const Sink& sink, uint32_t* frames) {
  uint32_t total = 0;
  if (frames) *frames = 0;
  if (codec_ == AudioCodec::Opus) {
    const int n = opus_decode(static_cast<OpusDecoder*>(opus_), data, static_cast<opus_int32>(size), pcm_.data(),
                              static_cast<int>(frameCapacity_), 0);
    if (n < 0) return false;
    total = static_cast<uint32_t>(n);
    if (n > 0 && !sink(pcm_.data(), total)) return false;
  } else if (codec_ == AudioCodec::Vorbis) {
    ogg_packet op{};
    op.packet = const_cast<unsigned char*>(data);
    op.bytes = static_cast<long>(size);
    if (vorbis_synthesis(&vorbis_->block, &op) != 0 || vorbis_synthesis_blockin(&vorbis_->dsp, &vorbis_->block) != 0)
      return false;
    float** pcm = nullptr;
    int available;
    // No output is not an error: the first audio packet of a Vorbis stream only primes the
    // overlap. With 5000 stereo frames available the sink gets 2048, 2048 and 904.
    while ((available = vorbis_synthesis_pcmout(&vorbis_->dsp, &pcm)) > 0) {
      // A packet may decode to more than the buffer holds: hand over full buffers.
      const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(available), frameCapacity_);
      for (uint32_t c = 0; c < channels_; ++c) {
        const float* in = pcm[c];
        // libvorbis gives one float array per channel; the buffer interleaves them.
        for (uint32_t j = 0; j < n; ++j) pcm_[static_cast<size_t>(j) * channels_ + c] = floatToPcm16(in[j]);
      }
      // Marks the frames as consumed; without it pcmout would return the same ones again and the
      // loop would not end.
      vorbis_synthesis_read(&vorbis_->dsp, static_cast<int>(n));
      total += n;
      if (!sink(pcm_.data(), n)) return false;
    }
  } else {
    return false;
  }
  if (frames) *frames = total;
  return true;
}

}  // namespace vx
