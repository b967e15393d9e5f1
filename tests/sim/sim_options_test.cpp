/*
 * Checks the command-line parser of the simulator and the functions that write a sensor or a fault
 * back as option text. ParseSimOptions takes the arguments as strings, fills a SimOptions and, on
 * a mistake, returns false with an error text. The round trip ties both directions together, and
 * the last test goes through arguments that must be refused.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace {

TEST(SimOptionsTest, ReadsSensorsFaultsAndSwitches) {
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::ParseSimOptions({"--sensor", "3", "--sensor",
                                      "7,model=47,baud=9600,mw=0x80,config=0x72,supply=179", "--fault",
                                      "7,delay=40,noise=AA:55,times=2", "--fault", "3,silent", "--broadcast",
                                      "none", "--link", "/tmp/x", "--log", "--parent", "4242"},
                                     options, error))
        << error;
    ASSERT_EQ(options.Sensors.size(), 2u);
    EXPECT_EQ(options.Sensors[0].Address, 3);
    // Sensor 3 was given by its address alone, so model 26 and 1200 baud are the defaults.
    EXPECT_EQ(options.Sensors[0].Model, 26);
    EXPECT_EQ(options.Sensors[0].BaudRate, 1200u);
    EXPECT_EQ(options.Sensors[1].Model, 47);
    EXPECT_EQ(options.Sensors[1].BaudRate, 9600u);
    EXPECT_EQ(options.Sensors[1].Status.MWLevel, 0x80);
    EXPECT_EQ(options.Sensors[1].Status.Config, 0x72);
    EXPECT_EQ(options.Sensors[1].Status.SupplyCode, 179);
    ASSERT_EQ(options.Faults.size(), 2u);
    EXPECT_EQ(options.Faults[0].What.DelayMs, 40u);
    EXPECT_EQ(options.Faults[0].What.Noise, (std::vector<std::uint8_t>{0xAA, 0x55}));
    EXPECT_EQ(options.Faults[0].Requests, 2u);
    EXPECT_TRUE(options.Faults[1].What.Silent);
    // A fault without times= never runs out.
    EXPECT_EQ(options.Faults[1].Requests, sim::FaultScript::Forever);
    EXPECT_EQ(options.Broadcast, sim::BroadcastReplies::None);
    EXPECT_EQ(options.LinkPath, "/tmp/x");
    EXPECT_TRUE(options.Log);
    EXPECT_EQ(options.Parent, 4242);
}

TEST(SimOptionsTest, OptionTextsReadBackToTheSameSensorAndFault) {
    sim::SimSensor sensor;
    sensor.Address = 12;
    sensor.Model = 25;
    sensor.BaudRate = 4800;
    // Seven different values, so that two swapped fields show in the text.
    sensor.Status = {1, 2, 3, 4, 5, 6, 7};
    sim::Fault fault = sim::Fault::WrongReplyCode(0x41);
    fault.ReplyBytes = 5;
    fault.BadCrc = true;
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::ParseSimOptions({"--sensor", sim::SensorOption(sensor), "--fault",
                                      sim::FaultOption(12, fault, 3), "--fault", sim::FaultOption(12, {}, 4)},
                                     options, error))
        << error;
    const sim::SimSensor& s = options.Sensors.at(0);
    EXPECT_EQ(sim::SensorOption(s), sim::SensorOption(sensor));
    const auto& f = options.Faults.at(0);
    EXPECT_EQ(sim::FaultOption(f.Address, f.What, f.Requests), sim::FaultOption(12, fault, 3));
    EXPECT_EQ(f.What.ReplyCode, 0x41);
    EXPECT_TRUE(f.What.BadCrc);
    const auto& clean = options.Faults.at(1);
    // A fault with nothing set is written as clean: four requests answered normally, which can
    // hold a place in a queue of faults.
    EXPECT_EQ(sim::FaultOption(clean.Address, clean.What, clean.Requests), "12,clean,times=4");
}

TEST(SimOptionsTest, RefusesMistakes) {
    // Some rows sit right at a limit: mw=256 is one more than a byte holds, and times=0 is one
    // below the least count. The word clean is refused without a count and beside another fault,
    // though 12,clean,times=4 is accepted above.
    const std::vector<std::vector<std::string>> bad{
        {"--sensor"},
        {"--sensor", "300"},
        {"--sensor", "3,level=5"},
        {"--sensor", "3,mw=256"},
        {"--fault", "3"},
        {"--fault", "3,loud"},
        {"--fault", "3,times=2"},
        {"--fault", "3,noise=XY"},
        {"--broadcast", "all"},
        {"--verbose"},
        {"--sensor", "-1"},
        {"--fault", "3,silent,times=0"},
        {"--fault", "3,clean"},
        {"--fault", "3,clean,silent,times=2"},
        {"--parent"},
        {"--parent", "0"},
        {"--parent", "12a"},
        {"--parent", "-5"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so that an error text left from an earlier one cannot satisfy the
        // check.
        sim::SimOptions options;
        std::string error;
        EXPECT_FALSE(sim::ParseSimOptions(args, options, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
