#include <gtest/gtest.h>

#include <string>

#include "platform/binary_file.h"
#include "platform/file_view.h"
#include "support/apk_fixtures.h"
#include "support/temp_folder.h"

// Views of a file as the unpacking uses them: several at once, at multiples of
// the granularity, showing what was written through the file before and after
// they were mapped. Natively and under Wine, whose views are the system's.

namespace {

std::string Shown(const FileView& view, size_t from, size_t size) {
  return std::string(reinterpret_cast<const char*>(view.Data()) + from, size);
}

TEST(FileView, ShowsWhatWasWrittenThroughTheFile) {
  TempFolder root;
  const std::string content = apk_fixture::Noise(3 * 1024 * 1024 + 777, 5);
  BinaryFile file;
  ASSERT_TRUE(file.Create(root.Join("data.arh")));
  ASSERT_TRUE(file.WriteAt(0, content.data(), content.size()));

  const int64_t g = FileView::kGranularity;
  FileView head, tail;
  ASSERT_TRUE(head.Map(file, 0, 1 << 20));
  ASSERT_TRUE(tail.Map(file, 40 * g, content.size() - 40 * g, true));
  EXPECT_TRUE(Shown(head, 0, 1 << 20) == content.substr(0, 1 << 20));
  EXPECT_TRUE(Shown(tail, 0, tail.Size()) == content.substr(40 * g));
  EXPECT_TRUE(tail.Holds(40 * g, 1));
  EXPECT_TRUE(tail.Holds(static_cast<int64_t>(content.size()) - 1, 1));
  EXPECT_FALSE(tail.Holds(40 * g - 1, 1));
  EXPECT_FALSE(head.Holds((1 << 20) - 1, 2));

  // Written after the view was made, into bytes it shows.
  ASSERT_TRUE(file.WriteAt(100, "fresh", 5));
  EXPECT_EQ(Shown(head, 100, 5), "fresh");

  // The file grows; a view of the grown part is mapped anew.
  const std::string more = apk_fixture::Noise(200000, 6);
  ASSERT_TRUE(file.WriteAt(static_cast<int64_t>(content.size()), more.data(), more.size()));
  ASSERT_TRUE(tail.Map(file, 48 * g, content.size() + more.size() - 48 * g));
  EXPECT_TRUE(Shown(tail, 0, tail.Size()) == (content + more).substr(48 * g));

  head.Unmap();
  EXPECT_FALSE(head.IsMapped());
  // Only at the granularity.
  EXPECT_FALSE(head.Map(file, 4096, 4096));
  EXPECT_FALSE(head.IsMapped());
  BinaryFile closed;
  EXPECT_FALSE(head.Map(closed, 0, 4096));
}

}  // namespace
