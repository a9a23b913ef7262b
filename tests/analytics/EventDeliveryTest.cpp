#include "analytics/EventDelivery.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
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

// Answers nothing until the test says so, as the browser's fetch does: Begin only starts a send.
class HeldTransport : public EventTransport {
  public:
    Response Post(const std::string&) override {
        ADD_FAILURE() << "the frame-driven delivery waited for an answer";
        return {};
    }
    void Begin(const std::string& gzipBody) override { bodies.push_back(Gunzip(gzipBody)); }
    std::optional<Response> Answer() override { return std::exchange(answer, std::nullopt); }
    void Reply(long status) {
        answer = Response{status, status == 200 ? "" : "HTTP " + std::to_string(status)};
    }
    std::optional<Response> answer;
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

TEST_F(EventDeliveryTest, FramesDriveASendWithoutWaitingAndPaceRetriesByTheirTime) {
    Fill(2);
    HeldTransport transport;
    EventDelivery delivery(queue, &transport, Config(10));
    delivery.Pump(0);
    ASSERT_EQ(transport.bodies.size(), 1u);
    // Frames go on while the answer is out; no second send of the same batch.
    for (int64_t now = 1; now < 5000; now += 16) {
        delivery.Pump(now);
    }
    EXPECT_TRUE(delivery.Sending());
    EXPECT_EQ(transport.bodies.size(), 1u);

    transport.Reply(503);
    delivery.Pump(5000);
    EXPECT_FALSE(delivery.Sending());
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_EQ(queue.LastError(), "HTTP 503");
    // New events do not cut the back-off short; it ends within the first retry's 50-100 ms.
    Fill(1);
    delivery.Wake();
    int64_t retried = -1;
    for (int64_t now = 5001; now <= 5100 && retried < 0; ++now) {
        delivery.Pump(now);
        if (transport.bodies.size() == 2) {
            retried = now;
        }
    }
    EXPECT_GE(retried, 5050);
    EXPECT_LE(retried, 5100);

    transport.Reply(200);
    delivery.Pump(6000);
    EXPECT_EQ(queue.Size(), 0);
    EXPECT_EQ(queue.LastError(), "");
    ASSERT_EQ(transport.bodies.size(), 2u);
    EXPECT_EQ(transport.bodies[1], "{\"i\":0}\n{\"i\":1}\n{\"i\":0}\n");
    EXPECT_FALSE(delivery.Sending());

    // Idle: new events are sent on the next frame once the delivery is told of them.
    Fill(1);
    delivery.Pump(6001);
    EXPECT_EQ(transport.bodies.size(), 2u);
    delivery.Wake();
    delivery.Pump(6002);
    EXPECT_EQ(transport.bodies.size(), 3u);
}

TEST_F(EventDeliveryTest, FramesDriveATransportThatOnlyWaitsToo) {
    Fill(5);
    ScriptedTransport transport({413});
    EventDelivery delivery(queue, &transport, Config(4));
    for (int64_t now = 0; now < 10 && queue.Size() > 0; ++now) {
        delivery.Pump(now);
    }
    EXPECT_EQ(queue.Size(), 0);
    // Too large: halved, then grown again after the half went through.
    ASSERT_EQ(transport.bodies.size(), 3u);
    EXPECT_EQ(transport.bodies[1], "{\"i\":0}\n{\"i\":1}\n");
    EXPECT_EQ(transport.bodies[2], "{\"i\":2}\n{\"i\":3}\n{\"i\":4}\n");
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
