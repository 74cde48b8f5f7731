/*
 * Checks particle systems by letting stage time pass and then counting the living particles or
 * looking at the drawn pixels. Configurations come from inline XML, from plain values and from the
 * game's own data files. The expected counts follow from emission rate, burst, lifetime and cap.
 */
#include "platform/display/FrameScheduler.h"
#include "platform/particles/ParticleSystem.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

class Particles : public StageTest {
protected:
    Ref<ParticleSystem> addSystem(const ParticleConfig& config) {
        auto system = add<ParticleSystem>(config, makeTexture(4, 4));
        // Being on the stage is for drawing; the scheduler is what moves the system on as the test
        // waits.
        FrameScheduler::add(system);
        return system;
    }
};

TEST_F(Particles, AreEmittedForATimeUpToTheCapAndCanBeRestarted) {
    const auto system = addSystem(ParticleConfig::parse(R"(<emitter rate="60" burst="5"><life value="2"/></emitter>)"));
    // A system emits nothing until it is started.
    wait(1);
    EXPECT_EQ(system->getNumParticles(), 0);

    system->start(0.5);
    wait(1);
    // Five from the burst and 60 a second for half a second make 35. With a life of 2 s none has
    // died yet; the tolerance allows for where the frame boundaries fall.
    EXPECT_NEAR(system->getNumParticles(), 35, 1);
    EXPECT_FALSE(system->isEmitting());
    // Living particles add nothing to the size and catch no touches.
    EXPECT_EQ(system->getWidth(), 0);
    EXPECT_EQ(mStage->hitTest({0, 0}), mStage);
    // The last particle is born at 0.5 s and gone by 2.5 s; this is 3 s after the start.
    wait(2);
    EXPECT_EQ(system->getNumParticles(), 0);

    // Uncapped, a second of emission would give about 65.
    system->setMaxParticles(10);
    system->start();
    wait(1);
    EXPECT_EQ(system->getNumParticles(), 10);
}

TEST_F(Particles, KeepTheirPlaceAndColourWhenTheEmitterChanges) {
    // With no rate and a burst of one, each start emits a single particle, and a life of 10 keeps
    // the first one there for the comparison.
    const auto system = addSystem({.rate = 0, .burst = 1, .position = {20, 20}, .life = {10, 0}});
    system->start();
    wait(FRAME);
    system->setEmitterX(100);
    system->setStartColor(Rgba::of(0xFF0000));
    system->setEndColor(Rgba::of(0xFF0000));
    system->start();
    wait(FRAME);
    draw();
    EXPECT_TRUE(shows(20, 20, 0xFFFFFF));
    EXPECT_TRUE(shows(100, 20, 0xFF0000));
    // Halfway between the two, nothing may show: the first particle hasn't followed the emitter.
    EXPECT_TRUE(shows(60, 20, 0x000000));
}

TEST_F(Particles, BadDescriptionsAreRefused) {
    // In turn: broken XML, a wrong root, a rate that is no number, an unknown element and a colour
    // that is no number.
    for (const char* xml : {"<emitter", "<atlas/>", "<emitter rate='fast'/>", "<emitter><colour/></emitter>",
                            "<emitter><endColor rgb='red'/></emitter>"}) {
        EXPECT_THROW(ParticleConfig::parse(xml), Error) << xml;
    }
}

TEST_F(Particles, EveryEffectOfTheGameShowsSomethingInABriefEmissionAndDiesOut) {
    for (const auto& file : std::filesystem::directory_iterator("data/particles")) {
        if (file.path().extension() != ".xml") continue;
        const auto system = addSystem(ParticleConfig::load(file));
        // A new effect must emit within these 0.05 s, and its particles must be gone about 6 s
        // later, or this test fails.
        system->start(0.05);
        wait(0.1);
        EXPECT_GT(system->getNumParticles(), 0) << file;
        wait(6);
        EXPECT_EQ(system->getNumParticles(), 0) << file;
    }
}

}  // namespace
}  // namespace brackmoor
