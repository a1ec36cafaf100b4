/*
 * Encodes a whole clip in one call: samples pulled from a callback pass through libvorbis analysis
 * into packets, and the packets into Ogg pages appended to the caller's string. What the string
 * already holds is kept. All encoder state is local to the call, so nothing carries over between
 * clips.
 */
#pragma once
// Ogg Vorbis encoding with libvorbisenc, shared by the sound builder and the
// tests' sample files.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace orrin::audiokit {

// Encodes `frames` frames of `channels` channels; sampleAt(frame, channel)
// gives each sample in -1..1. `comments` are "NAME=value" entries. False when
// the encoder refuses the channel count, rate or quality.
template <typename SampleAt>
bool encodeVorbis(int channels, long rate, float quality, const std::vector<std::string>& comments, int serial,
                  size_t frames, SampleAt sampleAt, std::string& out) {
  vorbis_info info;
  vorbis_info_init(&info);
  // On refusal only `info` has been set up, so it alone is cleared, and `out` is still untouched.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  for (const std::string& text : comments) vorbis_comment_add(&comment, text.c_str());
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_page page;
  // A page points into the stream's own buffers, which later calls reuse, so its bytes are copied
  // at once.
  const auto append = [&out](const ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
  };
  ogg_packet header, headerComment, headerCode;
  // Vorbis needs these three headers first, in this order; flushing after them makes the audio
  // start on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  // Moves every block that is ready through to pages. Pageout yields only filled pages, so a
  // partial one waits for a later call or the last flush.
  const auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) append(page);
      }
    }
  };
  constexpr size_t kChunk = 1024;
  for (size_t start = 0; start < frames; start += kChunk) {
    // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452.
    const size_t count = std::min(kChunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) buffer[c][i] = static_cast<float>(sampleAt(start + i, c));
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // A count of zero marks the end of the input, which releases the samples still held for overlap
  // and flags the last packet as end of stream.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) append(page);

  // Cleared in reverse order of setup, since the block refers to `dsp` and `dsp` to `info`.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace orrin::audiokit
