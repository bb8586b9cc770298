// platform/text_stream_test.cpp
#include "platform/text_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace datenbild {
namespace {

// Text built in place through stream_reserve arrives like stream_write's,
// in order, also when the reservation does not fit behind what is buffered.
TEST(TextStreamTest, ReservedTextArrivesInOrderAcrossFlushes) {
  auto stream = std::make_unique<TextStream>();
  std::string sink;
  stream_attach_memory(*stream, &sink);
  std::string expected;
  const std::string filler(TextStream::kCapacity - 10, 'a');
  stream_write(*stream, filler);
  expected += filler;
  EXPECT_TRUE(sink.empty());

  // Room for 10 more: a reservation of 10 fits without a flush.
  char* p = stream_reserve(*stream, 10);
  EXPECT_TRUE(sink.empty());
  std::memcpy(p, "0123", 4);
  stream_commit(*stream, 4);
  expected += "0123";

  // 6 left: asking for 7 flushes first and puts the text at the buffer's start.
  p = stream_reserve(*stream, 7);
  EXPECT_EQ(sink, expected);
  EXPECT_EQ(p, stream->buffer);
  std::memcpy(p, "xyzXYZ!", 7);
  stream_commit(*stream, 3);  // only what is committed counts
  expected += "xyz";
  stream_write(*stream, "|end");
  expected += "|end";
  stream_flush(*stream);
  EXPECT_EQ(sink, expected);
}

TEST(TextStreamTest, AReservationIsNothingUntilCommitted) {
  auto stream = std::make_unique<TextStream>();
  std::string sink;
  stream_attach_memory(*stream, &sink);
  char* p = stream_reserve(*stream, TextStream::kCapacity);
  std::memset(p, 'q', TextStream::kCapacity);
  stream_write(*stream, "only this");
  stream_flush(*stream);
  EXPECT_EQ(sink, "only this");
}

}  // namespace
}  // namespace datenbild
