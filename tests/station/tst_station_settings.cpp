#include "platform/station_file.h"
#include "station/server_urls.h"
#include "station/station_command_line.h"
#include "station/station_engine.h"
#include "station/station_settings.h"
#include "station/station_title.h"
#include "station/waiting_contacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestStationSettings : public QObject
{
    Q_OBJECT

    // The default station file is looked for in a folder of the test's own, never the user's.
    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }
    // A program without the engine module beside it (as this test is) gets no engine and is
    // told why; the window then logs on alone.
    void aMissingEngineModuleIsSaid()
    {
        QString problem;
        const auto engine = startStationEngine(
            StationSettings{{u"nats://127.0.0.1:1"_s}, u"Q9XYZ"_s, u"run"_s}, {}, problem);
        QVERIFY(!engine);
        QVERIFY2(problem.contains(u"vandrel-station-nats"_s), qPrintable(problem));
    }

    void serverUrlsAreShownWithoutTheirSecrets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no secret") << "nats://host:4222"
                                   << "nats://host:4222";
        QTest::newRow("user and password") << "nats://op:s3cret@host:4222"
                                           << "nats://op:***@host:4222";
        QTest::newRow("token") << "tls://t0ken@host:4222"
                               << "tls://***@host:4222";
        QTest::newRow("password holding @") << "nats://op:pa@ss@host:4222/"
                                            << "nats://op:***@host:4222/";
        QTest::newRow("no scheme") << "op:s3cret@host"
                                   << "op:***@host";
    }
    void serverUrlsAreShownWithoutTheirSecrets()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(redactedServerUrl(url), shown);
    }

    void settingsThatCannotNameAStationSayWhy_data()
    {
        QTest::addColumn<QString>("urls");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("problem");
        QTest::newRow("good") << " nats://a:4222, tls://u:p@b:4222"
                              << "Q9XYZ/P"
                              << "run-2"
                              << "";
        QTest::newRow("no server") << " , "
                                   << "Q9XYZ"
                                   << "run"
                                   << "no station server is given";
        QTest::newRow("http, secret hidden")
            << "http://u:pw@a"
            << "Q9XYZ"
            << "run"
            << "http://u:***@a is not a nats:// or tls:// server address";
        QTest::newRow("call with a space")
            << "nats://a"
            << "Q9 XYZ"
            << "run"
            << "the station call \"Q9 XYZ\" is not a call in capitals (letters, digits and /)";
        QTest::newRow("position with a dot")
            << "nats://a"
            << "Q9XYZ"
            << "run.1"
            << "the position name \"run.1\" is not one word of at most 32 letters, digits, - and _";
        QTest::newRow("position wildcard")
            << "nats://a"
            << "Q9XYZ"
            << ">"
            << "the position name \">\" is not one word of at most 32 letters, digits, - and _";
    }
    void settingsThatCannotNameAStationSayWhy()
    {
        QFETCH(QString, urls);
        QFETCH(QString, call);
        QFETCH(QString, position);
        QFETCH(QString, problem);
        QCOMPARE((StationSettings{splitServerUrls(urls), call, position}.problem()), problem);
    }

    void commandLineNamesTheStationOnlyWithStation_data()
    {
        QTest::addColumn<QString>("arguments"); // split at each space
        QTest::addColumn<bool>("station");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none") << "vandrel" << false << "";
        QTest::newRow("toolkit's own") << "vandrel -reverse" << false << "";
        QTest::newRow("position without station") << "vandrel --position run" << false << "";
        QTest::newRow("station")
            << "vandrel --station nats://a:4222,nats://b --position run --call q9xyz" << true << "";
        QTest::newRow("no position")
            << "vandrel --station nats://u:pw@a --call Q9XYZ" << false
            << "the position name \"\" is not one word of at most 32 letters, digits, - and _";
        QTest::newRow("bad address, secret hidden")
            << "vandrel --station=ftp://u:pw@a --position=run --call=Q9XYZ" << false
            << "ftp://u:***@a is not a nats:// or tls:// server address";
    }
    void commandLineNamesTheStationOnlyWithStation()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, station);
        QFETCH(QString, problem);
        QString said;
        const std::optional<StationSettings> settings =
            stationFromArguments(arguments.split(u' '), said);
        QCOMPARE(settings.has_value(), station);
        QCOMPARE(said, problem);
        if (settings) {
            QCOMPARE(settings->serverUrls.join(u' '), u"nats://a:4222 nats://b");
            QCOMPARE(settings->call, u"Q9XYZ");
            QCOMPARE(settings->position, u"run");
        }
    }

    void stationFileNamesTheStationOptionsWin_data()
    {
        QTest::addColumn<QString>("file"); // the station file's text; none when empty
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("settings"); // servers|call|position, or the problem
        const QString network = u"[station]\ncall=q9xyz\n[network]\nservers=nats://a:4222, "
                                u"nats://u:pw@b\nposition=run\n"_s;
        QTest::newRow("no file") << ""
                                 << "vandrel"
                                 << "";
        QTest::newRow("no network group") << "[station]\ncall=Q9XYZ\n"
                                          << "vandrel"
                                          << "";
        QTest::newRow("file") << network << "vandrel"
                              << "nats://a:4222 nats://u:pw@b|Q9XYZ|run";
        QTest::newRow("options win") << network << "vandrel --position 2m --call Q9ABC/P"
                                     << "nats://a:4222 nats://u:pw@b|Q9ABC/P|2m";
        QTest::newRow("station option wins") << network << "vandrel --station nats://c"
                                             << "nats://c|Q9XYZ|run";
        QTest::newRow("call from the file, station from the option")
            << "[station]\ncall=Q9XYZ\n"
            << "vandrel --station nats://c --position cw"
            << "nats://c|Q9XYZ|cw";
        QTest::newRow("file without position")
            << "[network]\nservers=nats://a\n[station]\ncall=Q9XYZ\n"
            << "vandrel"
            << "the position name \"\" is not one word of at most 32 letters, digits, - and _";
        QTest::newRow("file secret hidden")
            << "[network]\nservers=ftp://u:pw@a\n"
            << "vandrel"
            << "ftp://u:***@a is not a nats:// or tls:// server address";
    }
    void stationFileNamesTheStationOptionsWin()
    {
        QFETCH(QString, file);
        QFETCH(QString, arguments);
        QFETCH(QString, settings);
        QTemporaryDir config(home_.filePath(u"config-XXXXXX"_s));
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        if (!file.isEmpty()) {
            QVERIFY(QDir(config.path()).mkpath(u"vandrel"_s));
            QFile ini(defaultStationFilePath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(file.toUtf8());
        }
        QString said;
        const std::optional<StationSettings> station =
            stationFromArguments(arguments.split(u' '), said);
        const QString found =
            station ? QStringList{station->serverUrls.join(u' '), station->call, station->position}
                          .join(u'|')
                    : said;
        QCOMPARE(found, settings);
        // The same file named by --station-file, from anywhere.
        if (!file.isEmpty()) {
            const QString named = config.filePath(u"elsewhere.ini"_s);
            QVERIFY(QFile::rename(defaultStationFilePath(), named));
            said.clear();
            const std::optional<StationSettings> again =
                stationFromArguments((arguments + u" --station-file "_s + named).split(u' '), said);
            QCOMPARE(again.has_value(), station.has_value());
            QCOMPARE(said, station ? QString() : settings);
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }
    void aStationFileNamedButMissingIsAProblem()
    {
        QString said;
        QVERIFY(!stationFromArguments({u"vandrel"_s, u"--station-file=/nonexistent/station.ini"_s},
                                      said));
        QCOMPARE(said, u"cannot read the station file /nonexistent/station.ini: it does not exist");
    }

    void namesOfTheStreamSubjectsAndMessageIds()
    {
        const StationSettings settings{{}, QStringLiteral("Q9XYZ/P"), QStringLiteral("run")};
        QCOMPARE(settings.streamName(), u"VANDREL_Q9XYZ-P");
        QCOMPARE(settings.stationSubjects(), u"vandrel.Q9XYZ/P.>");
        QCOMPARE(settings.subjectOf(QStringLiteral("cw")), u"vandrel.Q9XYZ/P.cw");
        QCOMPARE(settings.positionOfSubject(u"vandrel.Q9XYZ/P.cw"), u"cw");
        QCOMPARE(settings.positionOfSubject(u"vandrel.Q9XYZ.cw"), QString());
        QCOMPARE(settings.positionOfSubject(u"vandrel.Q9XYZ/P.cw.x"), QString());
        QCOMPARE(settings.messageIdOf(12), u"run-12");
    }

    void titleSaysTheStationAfterTheCaption_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("title");
        const QString caption = QStringLiteral("Vandrel v1.2 - Morvit");
        QTest::newRow("three") << true << 3 << 0
                               << caption + QStringLiteral(" \u2014 Q9XYZ, 3 positions");
        QTest::newRow("alone") << true << 1 << 0
                               << caption + QStringLiteral(" \u2014 Q9XYZ, 1 position");
        QTest::newRow("offline") << false << 3 << 4
                                 << caption + QStringLiteral(
                                                  " \u2014 station offline, 4 contacts waiting");
        QTest::newRow("offline, one")
            << false << 1 << 1
            << caption + QStringLiteral(" \u2014 station offline, 1 contact waiting");
    }
    void titleSaysTheStationAfterTheCaption()
    {
        QFETCH(bool, connected);
        QFETCH(int, positions);
        QFETCH(int, waiting);
        QFETCH(QString, title);
        const StationState state{connected, positions, waiting};
        QCOMPARE(
            stationTitle(QStringLiteral("Vandrel v1.2 - Morvit"), QStringLiteral("Q9XYZ"), state),
            title);
    }

    void waitingContactsKeepTheirOrderAndEachNumberOnce()
    {
        WaitingContacts waiting;
        waiting.add(2, "two");
        waiting.add(1, "one");
        waiting.add(2, "two");
        QCOMPARE(waiting.count(), 2);
        QCOMPARE(waiting.first()->number, 1);
        waiting.storedUpTo(1);
        QCOMPARE(waiting.first()->line, QByteArray("two"));
        // Handed again after a restart: what the stream holds waits no longer.
        waiting.add(1, "one");
        waiting.add(3, "three");
        QCOMPARE(waiting.count(), 2);
        waiting.storedUpTo(3);
        QVERIFY(!waiting.first());
    }
};

QTEST_GUILESS_MAIN(TestStationSettings)
#include "tst_station_settings.moc"
