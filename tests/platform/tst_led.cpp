// Tests of the lamp widget's colours and state.
#include "platform/widgets/Led.h"

#include <QtTest>

using zolix::platform::Led;

class TestLed : public QObject
{
    Q_OBJECT

private slots:
    void startsOffWithBlackAndRed();
    void showsOnColourWhenOn();
    void toggleAlternates();
    void paintsItsCurrentColour_data();
    void paintsItsCurrentColour();
};

void TestLed::startsOffWithBlackAndRed()
{
    // A default-built lamp is 13 by 13 pixels and off, so the colour it shows is the off colour,
    // red, while the on colour waits as black.
    Led led;
    QCOMPARE(led.size(), QSize(13, 13));
    QVERIFY(!led.isOn());
    QCOMPARE(led.onColor(), QColor(Qt::black));
    QCOMPARE(led.offColor(), QColor(Qt::red));
    QCOMPARE(led.currentColor(), QColor(Qt::red));
}

void TestLed::showsOnColourWhenOn()
{
    Led led;
    led.setOnColor(QColor(0, 255, 0));
    // Changing the on colour while the lamp is off leaves the shown colour at red; only
    // setOn(true) switches to it.
    QCOMPARE(led.currentColor(), QColor(Qt::red));
    led.setOn(true);
    QVERIFY(led.isOn());
    QCOMPARE(led.currentColor(), QColor(0, 255, 0));
    QCOMPARE(led.onColor(), QColor(0, 255, 0));
}

void TestLed::toggleAlternates()
{
    Led led;
    // From the default off state one toggle turns it on with the default black; a second toggle
    // brings back off and red.
    led.toggle();
    QVERIFY(led.isOn());
    QCOMPARE(led.currentColor(), QColor(Qt::black));
    led.toggle();
    QVERIFY(!led.isOn());
    QCOMPARE(led.currentColor(), QColor(Qt::red));
}

void TestLed::paintsItsCurrentColour_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("off is red") << false << QColor(Qt::red);
    QTest::newRow("on is lime") << true << QColor(0, 255, 0);
}

void TestLed::paintsItsCurrentColour()
{
    QFETCH(bool, on);
    QFETCH(QColor, expected);

    Led led;
    led.setOnColor(QColor(0, 255, 0));
    led.setOn(on);
    // grab() renders the widget into a pixmap, so these checks read painted pixels rather than the
    // stored colour; comparing rgb() leaves alpha out, so a translucent or opaque paint of the
    // same colour both match.
    const QImage image = led.grab().toImage();
    // The centre of the circle carries the colour; the corners stay outside it.
    QCOMPARE(image.pixelColor(6, 8).rgb(), expected.rgb());
    QVERIFY(image.pixelColor(0, 0).rgb() != expected.rgb());
}

QTEST_MAIN(TestLed)
#include "tst_led.moc"
