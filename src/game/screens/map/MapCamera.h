#pragma once

namespace brackmoor {

/// Slides the application's 3D camera along the row of maps: it follows drags, glides to a halt, and stays within the
/// campaign. Its height and direction never change.
class MapCamera {
public:
    /// Puts the camera at its distance over the first map.
    static void hover();

    /// One frame of dragging and gliding.
    void step();
    void stop() { mCamSpeed = 0; }

    bool isMoving() const { return mCamSpeed != 0; }
    /// Scene units a frame; positive towards the later maps.
    double getCamSpeed() const { return mCamSpeed; }

    /// These take the marker's depth in the scene. They differ a little in where they stop on the first map.
    static void centerOnCurrentLevel(double depth);
    static void centerOnLastLevelPlayed(double depth);

private:
    double mCamSpeed = 0;
};

}  // namespace brackmoor
