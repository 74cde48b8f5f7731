"""The subjects of the pictures, as models for `solid.shot.Shot`.

A model marks its "muzzle" (the mouth, then a point farther along the line of fire) and each
"propeller" (the hub, then the tips of two blades at right angles), so that scenes can find them.
"""
