// Block-wise 4-bit ADPCM: IMA (DVI) and Microsoft's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessary::sound {

// Frames that `size` bytes of one block can hold; a short last block holds fewer than a full one.
std::size_t imaAdpcmFrameCapacity(std::size_t size, int channels);
std::size_t msAdpcmFrameCapacity(std::size_t size, int channels);

// Decode the first out.size() / channels frames of one block into interleaved samples. The block
// must hold that many frames (see the capacities above). False when a block header is invalid
// (an IMA step index beyond the table, an MS predictor beyond the file's coefficient list).
bool decodeImaAdpcmBlock(std::span<const std::uint8_t> block, int channels, std::span<float> out);
bool decodeMsAdpcmBlock(std::span<const std::uint8_t> block, int channels,
                        const std::vector<std::array<int, 2>>& coefficients, std::span<float> out);

}  // namespace tessary::sound
