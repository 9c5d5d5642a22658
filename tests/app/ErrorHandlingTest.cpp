// An error raised inside an event handler reaches the error dialog; the message loop survives
// it, however often it happens, unless the user chooses to end the program.
#include "app/TavrinApplication.h"
#include "util/MyDialogs.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <stdexcept>

namespace {

// Qt leaves the numbers from QEvent::User up to applications, so this type does not collide with
// an event of Qt's own.
const QEvent::Type FaultyEvent = static_cast<QEvent::Type>(QEvent::User + 7);

class TFaultyHandler : public QObject {
public:
    int Handled = 0;
    bool event(QEvent* Event) override
    {
        if (Event->type() != FaultyEvent)
            return QObject::event(Event);
        // Counted before the throw, so the number in the message is that of the event: the first
        // says 1, the twentieth 20.
        ++Handled;
        throw std::runtime_error("handler failed " + std::to_string(Handled));
    }
};

TEST(ErrorHandling, RepeatedErrorsAreShownAndTheLoopGoesOn)
{
    std::vector<std::string> shown;
    SetMessageBoxInterceptor([&](const TMessageBoxRequest& Request) {
        shown.push_back(Request.Text);
        return 0; // OK: go on
    });
    TFaultyHandler handler;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::postEvent(&handler, new QEvent(FaultyEvent));
    bool stillRunning = false;
    // Queued after the twenty faulty events. The loop gets here only if it outlives their errors,
    // and the 0 that exec returns comes from this exit.
    QTimer::singleShot(0, [&] {
        stillRunning = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // The interceptor holds a reference to the local list, so it must go before the list does.
    SetMessageBoxInterceptor({});

    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(handler.Handled, 20);
    // An ASSERT, because front() and back() are undefined on an empty list.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_NE(shown.front().find("handler failed 1"), std::string::npos) << shown.front();
    EXPECT_NE(shown.back().find("handler failed 20"), std::string::npos) << shown.back();
}

TEST(ErrorHandling, ChoosingToEndLeavesTheLoopNormally)
{
    SetMessageBoxInterceptor([](const TMessageBoxRequest& Request) {
        // The second button is Abort: end the program.
        EXPECT_EQ(Request.Buttons.size(), 2u);
        // The answer is the button's index. No timer ends this loop, so exec can return 1 only
        // through this choice.
        return 1;
    });
    TFaultyHandler handler;
    QCoreApplication::postEvent(&handler, new QEvent(FaultyEvent));
    EXPECT_EQ(QCoreApplication::exec(), 1);
    SetMessageBoxInterceptor({});
    EXPECT_EQ(handler.Handled, 1);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no application, so it is done before one is constructed.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TTavrinApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
