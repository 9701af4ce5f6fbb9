#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;
using engine::test::countLines;

namespace {

// One particle at a time, no variance: its path can be worked out by hand.
ParticleConfig singleParticle(ParticleConfig::Mode mode) {
    ParticleConfig c;
    c.mode = mode;
    c.maxParticles = 1;
    c.life = 2;
    c.duration = -1;
    c.angle = 90;
    c.speed = 100;
    c.gravity = Vec2(0, -50);
    c.startRadius = 100;
    c.endRadius = 20;
    c.rotatePerSecond = 90;
    c.startSize = 10;
    c.endSize = 30;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    c.startSpin = 0;
    c.endSpin = 180;
    c.textureFileName = "atlas/small.png";
    return c;
}

class ParticleSystemTest : public test::SceneTest {
protected:
    // A system of one particle, emitted in the first frame.
    ParticleSystem* addSingle(const ParticleConfig& config) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        if (system) {
            system->setEmissionRate(1000);
            scene->addChild(system);
        }
        return system;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, AFiniteBurstRemovesItselfWhenItsLastParticleDies) {
    ParticleSystem* burst = ParticleSystem::create("particle/burst.plist");
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(Vec2(480, 100));
    scene->addChild(burst, 10);
    RefPtr<ParticleSystem> keep(burst);

    advance(0.3f);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 5u);
    EXPECT_LE(burst->getParticleCount(), 20u);
    // Particles are drawn as textured quads, added light as the file asks.
    ASSERT_FALSE(renderer.getBatches().empty());
    EXPECT_EQ(renderer.getBatches()[0].blend, BlendMode::Additive);
    EXPECT_EQ(renderer.getBatches()[0].texture, burst->getTexture());
    EXPECT_EQ(drawnVertices().size(), burst->getParticleCount() * 4);

    advance(0.3f);  // past the 0.5 s duration: no more emission
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParent(), scene);
    advance(0.6f);  // the last particle (life 0.4 + 0.1) has died
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndEndlessOnesGoOn) {
    ParticleSystem* burst = ParticleSystem::create("particle/burst.plist");
    ParticleSystem* orbit = ParticleSystem::create("particle/orbit.plist");
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(orbit, nullptr);
    orbit->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    scene->addChild(orbit);
    advance(3);
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(orbit->getParent(), scene);
    EXPECT_TRUE(orbit->isActive());
    // An endless system holds at most maxParticles (20 a life of 1 s, all alive).
    EXPECT_GE(orbit->getParticleCount(), 19u);
    EXPECT_LE(orbit->getParticleCount(), 20u);

    burst->resetSystem();
    advance(0.1f);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityModeFollowsSpeedAngleAndGravity) {
    ParticleSystem* system = addSingle(singleParticle(ParticleConfig::Mode::Gravity));
    ASSERT_NE(system, nullptr);
    advance(1.0f / 60);  // the first frame emits
    ASSERT_EQ(system->getParticleCount(), 1u);
    advance(1);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    float t = 1 + 1.0f / 60;  // its age: it moved in the frame that emitted it too
    // Up at 100 units a second, pulled down at 50: y = 100 t - 25 t^2 (stepped, so near).
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_NEAR(p.position.y, 100 * t - 25 * t * t, 1.5);
    EXPECT_NEAR(p.velocity.y, 100 - 50 * t, 0.5);
    // Half-way through its life of 2 s: half-way in size, colour and spin.
    EXPECT_NEAR(p.size, 10 + 20 * t / 2, 0.2);
    EXPECT_NEAR(p.color.r, 1 - t / 2, 0.02);
    EXPECT_NEAR(p.color.b, t / 2, 0.02);
    EXPECT_NEAR(p.rotation, 180 * t / 2, 2);
}

TEST_F(ParticleSystemTest, RadiusModeTurnsAroundTheEmitter) {
    ParticleSystem* system = addSingle(singleParticle(ParticleConfig::Mode::Radius));
    ASSERT_NE(system, nullptr);
    advance(1.0f / 60);
    ASSERT_EQ(system->getParticleCount(), 1u);
    advance(1);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    float t = 1 + 1.0f / 60;
    // From radius 100 to 20 over its 2 s, turning 90 degrees a second from 90 degrees.
    float radius = 100 - 80 * t / 2;
    EXPECT_NEAR(p.position.length(), radius, 0.5);
    float angle = (90 + 90 * t) * 3.14159265f / 180;
    EXPECT_NEAR(p.position.x, -std::cos(angle) * radius, 0.5);
    EXPECT_NEAR(p.position.y, -std::sin(angle) * radius, 0.5);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleConfig config = singleParticle(ParticleConfig::Mode::Gravity);
    config.speed = 0;
    config.gravity = Vec2::kZero;
    ParticleSystem* system = addSingle(config);
    ASSERT_NE(system, nullptr);
    system->setPosition(Vec2(100, 100));
    advance(1.0f / 60);
    system->setPosition(Vec2(300, 100));
    advance(1.0f / 60);
    std::vector<Vertex> v = drawnVertices();
    ASSERT_EQ(v.size(), 4u);
    float centreX = (v[0].position.x + v[3].position.x) / 2;
    EXPECT_NEAR(centreX, 100, 1e-3);

    system->setPositionType(ParticleConfig::PositionType::Grouped);
    advance(1.0f / 60);
    v = drawnVertices();
    EXPECT_NEAR((v[0].position.x + v[3].position.x) / 2, 300, 1e-3);
}

TEST_F(ParticleSystemTest, AFileThatCannotBeReadGivesNoSystem) {
    startLogCapture();
    EXPECT_EQ(ParticleSystem::create("particle/none.plist"), nullptr);
    std::string logged = stopLogCapture();
    EXPECT_EQ(countLines(logged), 1) << logged;
    EXPECT_NE(logged.find("particle/none.plist"), std::string::npos);
}
