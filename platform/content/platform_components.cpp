// Registers the platform's own components so content files can name them.
// Their editor fields are the Reflect members each class declares; the kit's
// and the packages' components register in their own files.

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/net/texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/view/camera.h"

namespace wildkin {

// A new platform component needs its header above and a line here. A new field on an existing one
// needs neither, since it comes from the class's Reflect.
WILDKIN_REGISTER_COMPONENT(Animation);
WILDKIN_REGISTER_COMPONENT(Animator);
WILDKIN_REGISTER_COMPONENT(AudioSource);

WILDKIN_REGISTER_COMPONENT(BoxCollider);
WILDKIN_REGISTER_COMPONENT(BoxCollider2D);
WILDKIN_REGISTER_COMPONENT(CapsuleCollider);
WILDKIN_REGISTER_COMPONENT(CharacterController);
WILDKIN_REGISTER_COMPONENT(CircleCollider2D);
WILDKIN_REGISTER_COMPONENT(PolygonCollider2D);
WILDKIN_REGISTER_COMPONENT(Rigidbody);
WILDKIN_REGISTER_COMPONENT(Rigidbody2D);
WILDKIN_REGISTER_COMPONENT(SphereCollider);
// TerrainHeightMap, which fills a Terrain from a picture, registers in its own source file. It
// adds a Terrain on waking if the object has none, so content need not list both.
WILDKIN_REGISTER_COMPONENT(Terrain);
WILDKIN_REGISTER_COMPONENT(TerrainCollider);

// Names run alphabetically within each group; Camera sits here although its header is under
// platform/view.
WILDKIN_REGISTER_COMPONENT(Button);
WILDKIN_REGISTER_COMPONENT(Camera);
WILDKIN_REGISTER_COMPONENT(Canvas);
WILDKIN_REGISTER_COMPONENT(Image);
WILDKIN_REGISTER_COMPONENT(InputField);
WILDKIN_REGISTER_COMPONENT(MeshRenderer);
// No include above is named after this class, so its declaration has to arrive through one of the
// others. Check this line before removing a header that seems unneeded.
WILDKIN_REGISTER_COMPONENT(SkinnedMeshRenderer);
WILDKIN_REGISTER_COMPONENT(SpriteRenderer);
WILDKIN_REGISTER_COMPONENT(Text);
WILDKIN_REGISTER_COMPONENT(Toggle);

}  // namespace wildkin
