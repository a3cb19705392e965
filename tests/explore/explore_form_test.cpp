// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's form: values held at the limits that apply now, the angles limiting each other,
// the values a mode offers when the start has another, and the simulation's settings it gives.
#include "demo/explore_form.h"

#include "sim/demo_catalogue.h"
#include "sim/units.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

using Field = ExploreForm::Field;
using sim::ControlMode;

TEST(ExploreForm, EveryDemoUnchangedGivesTheDemosOwnSettings)
{
    for (int demo = 1; demo <= kDemoCount; ++demo)
        EXPECT_EQ(ExploreForm(sim::demoSettings(demo)).settings(), sim::demoSettings(demo)) << "demo " << demo;
}

TEST(ExploreForm, ValuesAreHeldAtTheLimitsThatApplyNow)
{
    // Demo 1: turn-on 22 deg, turn-off 36 deg.
    struct Case {
        Field field;
        double value;
        double taken;
    };
    ExploreForm form;
    for (const Case& c :
         {Case{Field::Speed, 9999.0, 6000.0}, Case{Field::Speed, 50.0, 100.0}, Case{Field::Speed, 2700.0, 2700.0},
          Case{Field::DutyRatio, 0.0, 0.05}, Case{Field::SwitchingFrequency, 1e6, 20000.0},
          Case{Field::CurrentBand, -1.0, 0.05}, Case{Field::TurnOn, 38.0, 35.0}, Case{Field::TurnOff, 20.0, 36.0},
          Case{Field::TurnOn, 4.0, 4.0}, Case{Field::TurnOff, 20.0, 20.0}, Case{Field::TurnOn, 25.0, 19.0},
          Case{Field::TurnOff, 0.0, 20.0}, Case{Field::YokeFactor, 7.0, 3.0}}) {
        EXPECT_EQ(form.set(c.field, c.value), c.taken) << "field " << int(c.field) << " set to " << c.value;
        EXPECT_EQ(form.value(c.field), c.taken);
    }
    EXPECT_EQ(form.range(Field::TurnOn).highest, 19.0);
    EXPECT_EQ(form.range(Field::TurnOff).lowest, 20.0);
    EXPECT_NO_THROW(sim::checkSettings(form.settings()));
}

// A mode the start does not use offers the values of the catalogue's demo under that mode: for
// the voltage control demo 8's carrier, which chops (a duty of 1 would be single pulse renamed).
TEST(ExploreForm, AnotherModeStartsFromTheCataloguesDemoOfThatMode)
{
    const sim::ControlSettings& demo8 = sim::demoDefinition(8).point.control;
    const sim::ControlSettings& demo1 = sim::demoDefinition(1).point.control;
    struct Case {
        int start;
        ControlMode mode;
    };
    for (const Case& c : {Case{1, ControlMode::VoltagePwm}, Case{9, ControlMode::VoltagePwm},
                          Case{8, ControlMode::CurrentHysteresis}, Case{9, ControlMode::CurrentHysteresis}}) {
        SCOPED_TRACE("demo " + std::to_string(c.start) + ", mode " + std::to_string(int(c.mode)));
        ExploreForm form(sim::demoSettings(c.start));
        form.setMode(c.mode);
        const sim::ExploreSettings settings = form.settings();
        EXPECT_EQ(settings.control.mode, c.mode);
        EXPECT_EQ(settings.speed, sim::demoSettings(c.start).speed) << "the rest is the start's";
        EXPECT_EQ(settings.startDemo, c.start);
        if (c.mode == ControlMode::VoltagePwm) {
            EXPECT_EQ(settings.control.switchingFrequency, demo8.switchingFrequency);
            EXPECT_EQ(settings.control.dutyRatio, demo8.dutyRatio);
            EXPECT_LT(settings.control.dutyRatio, 1.0) << "it chops";
            EXPECT_EQ(settings.control.hardChopping, demo8.hardChopping);
        } else {
            EXPECT_EQ(settings.control.currentReference, demo1.currentReference);
            EXPECT_EQ(settings.control.currentBand, demo1.currentBand);
            EXPECT_EQ(settings.control.hardChopping, demo1.hardChopping);
        }
        EXPECT_NO_THROW(sim::checkSettings(settings));
    }
}

TEST(ExploreForm, ValuesOfAnotherModeDoNotTellTheSettingsApart)
{
    // Demo 1 runs current control: its PWM values are offered, changed, and not used.
    ExploreForm form(sim::demoSettings(1));
    EXPECT_FALSE(form.applies(Field::DutyRatio));
    EXPECT_TRUE(form.applies(Field::CurrentBand));
    form.set(Field::DutyRatio, 0.3);
    EXPECT_EQ(form.settings(), sim::demoSettings(1));
    form.setMode(ControlMode::VoltagePwm);
    EXPECT_EQ(form.settings().control.dutyRatio, 0.3);
    form.setMode(ControlMode::CurrentHysteresis);
    EXPECT_EQ(form.settings(), sim::demoSettings(1));
}

}  // namespace
}  // namespace tessary
