// bamso-sim's input as it arrives: each line runs before the next is read,
// and an endless line is refused without being kept.

#include "sim/Json.h"
#include "sim/Sim.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace bamso::simtest {
namespace {

using sim::Json;

// Hands out its text a piece at a time, noting how many lines had been
// printed when each piece was asked for; or an endless run of one character.
class PiecesBuf : public std::streambuf {
public:
    PiecesBuf(std::vector<std::string> pieces, const std::vector<std::string>& printed)
        : pieces_(std::move(pieces)), printed_(printed)
    {
    }
    std::vector<std::size_t> printedWhenAsked;

protected:
    int_type underflow() override
    {
        if (next_ == pieces_.size())
            return traits_type::eof();
        printedWhenAsked.push_back(printed_.size());
        std::string& piece = pieces_[next_++];
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(piece[0]);
    }

private:
    std::vector<std::string> pieces_;
    const std::vector<std::string>& printed_;
    std::size_t next_ = 0;
};

TEST(Stream, EachLineRunsBeforeTheNextIsRead)
{
    std::vector<std::string> printed;
    PiecesBuf buf({"start\ndump\n", "bogus\n", "dump\n"}, printed);
    std::istream in(&buf);
    sim::runStream(in, [&printed](const std::string& line) {
        printed.push_back(line);
        return true;
    });
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(Json::parse(printed[0])->has("state"));
    EXPECT_TRUE(Json::parse(printed[1])->has("error"));
    // The first dump was out before the bad line was read; its refusal before the last.
    ASSERT_EQ(buf.printedWhenAsked.size(), 3u);
    EXPECT_EQ(buf.printedWhenAsked[1], 1u);
    EXPECT_EQ(buf.printedWhenAsked[2], 2u);
}

TEST(Stream, ALineLongerThanTheLimitIsRefusedAndTheScriptGoesOn)
{
    const std::size_t lengths[] = {sim::kMaxLineLength, sim::kMaxLineLength + 1, 50 * sim::kMaxLineLength};
    for (std::size_t length : lengths) {
        std::istringstream in("start\n" + std::string(length, 'y') + "\ndump\n");
        std::vector<std::string> printed;
        sim::runStream(in, [&printed](const std::string& line) {
            printed.push_back(line);
            return true;
        });
        ASSERT_EQ(printed.size(), 2u) << length;
        const auto refusal = Json::parse(printed[0]);
        ASSERT_TRUE(refusal && refusal->has("error")) << length;
        const std::string reason = (*refusal)["error"].asString();
        EXPECT_LT(reason.size(), 200u) << length;
        EXPECT_EQ(reason.find("line too long") != std::string::npos, length > sim::kMaxLineLength) << reason;
        EXPECT_TRUE(Json::parse(printed[1])->has("state")) << length;
    }
}

TEST(Stream, OutputThatCannotBeWrittenEndsTheRun)
{
    std::istringstream in("start\ndump\ndump\ndump\n");
    int calls = 0;
    sim::runStream(in, [&calls](const std::string&) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace bamso::simtest
