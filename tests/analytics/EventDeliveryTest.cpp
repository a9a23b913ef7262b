#include "analytics/EventDelivery.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <deque>
#include <string>
#include <vector>

#include "analytics/MemoryQueue.h"
#include "platform/LogCapture.h"

namespace crostic {
namespace {

std::string Gunzip(const std::string& data) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string out;
    char buffer[4096];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return out;
}

// Answers each post with the next scripted status (then 200), and keeps the bodies unpacked.
class ScriptedTransport : public EventTransport {
  public:
    explicit ScriptedTransport(std::deque<long> statuses) : statuses(std::move(statuses)) {}
    Response Post(const std::string& gzipBody) override {
        bodies.push_back(Gunzip(gzipBody));
        Response response;
        response.status = statuses.empty() ? 200 : statuses.front();
        if (!statuses.empty()) {
            statuses.pop_front();
        }
        if (response.status != 200) {
            response.error =
                response.status == 0 ? "Timeout was reached" : "HTTP " + std::to_string(response.status);
        }
        return response;
    }
    std::deque<long> statuses;
    std::vector<std::string> bodies;
};

class EventDeliveryTest : public ::testing::Test {
  protected:
    void Fill(int n) {
        std::vector<QueuedEvent> events;
        for (int i = 0; i < n; ++i) {
            events.push_back({queue.NextSeq(), 0, "{\"i\":" + std::to_string(i) + "}"});
        }
        queue.Push(events);
    }
    static EventDelivery::Config Config(int batch) {
        EventDelivery::Config config;
        config.batchSize = batch;
        config.retryBaseMs = 100;
        config.retryMaxMs = 1000;
        return config;
    }
    MemoryQueue queue{1000};
};

TEST_F(EventDeliveryTest, AcceptedBatchesLeaveTheQueueAsJsonLines) {
    Fill(5);
    ScriptedTransport transport({});
    EventDelivery delivery(queue, &transport, Config(3));
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Now);
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Now);
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Idle);
    ASSERT_EQ(transport.bodies.size(), 2u);
    EXPECT_EQ(transport.bodies[0], "{\"i\":0}\n{\"i\":1}\n{\"i\":2}\n");
    EXPECT_EQ(transport.bodies[1], "{\"i\":3}\n{\"i\":4}\n");
}

TEST_F(EventDeliveryTest, PassingFailuresBackOffExponentiallyWithJitterAndKeepTheBatch) {
    // No answer, timeouts and overload: retried, never dropped.
    for (long status : {0L, 408L, 429L, 500L, 502L, 503L}) {
        SCOPED_TRACE(status);
        Fill(2);
        ScriptedTransport transport({status, status, status, status, status});
        EventDelivery delivery(queue, &transport, Config(10));
        int expectedFull = 100;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const EventDelivery::Next next = delivery.Step();
            EXPECT_EQ(next.kind, EventDelivery::Next::Kind::Wait);
            EXPECT_GE(next.waitMs, expectedFull / 2);
            EXPECT_LE(next.waitMs, expectedFull);
            expectedFull = std::min(expectedFull * 2, 1000);
        }
        EXPECT_EQ(queue.Size(), 2);
        EXPECT_EQ(queue.LastError().empty(), false);
        EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Now);
        EXPECT_EQ(queue.Size(), 0);
        EXPECT_EQ(queue.LastError(), "");
    }
}

TEST_F(EventDeliveryTest, TooLargeSplitsTheBatchUntilItFits) {
    Fill(8);
    ScriptedTransport transport({413, 413});
    EventDelivery delivery(queue, &transport, Config(8));
    while (delivery.Step().kind == EventDelivery::Next::Kind::Now) {
    }
    EXPECT_EQ(queue.Size(), 0);
    // 8 refused, 4 refused, then 2 at a time, doubling back up to 4.
    std::vector<size_t> sizes;
    for (const std::string& body : transport.bodies) {
        sizes.push_back(static_cast<size_t>(std::count(body.begin(), body.end(), '\n')));
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{8, 4, 2, 4, 2}));
}

TEST_F(EventDeliveryTest, AnotherRefusalDropsTheBatchAfterThreeTriesAndSaysSo) {
    LogCapture log;
    Fill(3);
    ScriptedTransport transport({400, 403, 401});
    EventDelivery delivery(queue, &transport, Config(2));
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Wait);
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Wait);
    EXPECT_EQ(queue.Size(), 3);
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Now);
    EXPECT_EQ(queue.Size(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Delivery refused 2 events after 3 tries (HTTP 401)"),
              1);
    EXPECT_EQ(queue.LastError(), "HTTP 401");
    EXPECT_EQ(delivery.Step().kind, EventDelivery::Next::Kind::Now);
    EXPECT_EQ(queue.Size(), 0);
}

TEST_F(EventDeliveryTest, ATooLargeSingleEventIsGivenUpLikeARefusal) {
    Fill(1);
    ScriptedTransport transport({413, 413, 413});
    EventDelivery delivery(queue, &transport, Config(4));
    for (int i = 0; i < 3; ++i) {
        delivery.Step();
    }
    EXPECT_EQ(queue.Size(), 0);
    EXPECT_EQ(transport.bodies.size(), 3u);
}

TEST_F(EventDeliveryTest, TheThreadDeliversWhatArrivesAndStopsPromptly) {
    ScriptedTransport transport({});
    EventDelivery delivery(queue, &transport, Config(100));
    delivery.StartThread();
    Fill(4);
    delivery.Wake();
    for (int i = 0; i < 2000 && queue.Size() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    delivery.Stop();
    EXPECT_EQ(queue.Size(), 0);
}

}  // namespace
}  // namespace crostic
