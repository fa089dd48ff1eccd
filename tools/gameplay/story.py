"""The three stories, daily missions, cut scenes and hints: the quest
controller and the quest objects it activates, placed on the map of world.py."""


def objects(world):
    """Root objects of the story, in scene order."""
    return [
 {
  "name": "CutScene0",
  "active": False
 },
 {
  "name": "Quests",
  "children": [
   {
    "name": "Quest0",
    "active": False,
    "transform": {
     "position": [
      0,
      0,
      0
     ]
    },
    "children": [
     {
      "name": "Point",
      "tag": "CheckPoint",
      "transform": {
       "position": [
        0,
        0,
        20
       ]
      },
      "components": [
       {
        "type": "SphereCollider",
        "fields": {
         "isTrigger": True,
         "radius": 1.0
        }
       }
      ]
     }
    ]
   },
   {
    "name": "Quest1",
    "active": False,
    "transform": {
     "position": [
      100,
      0,
      0
     ]
    }
   },
   {
    "name": "Quest2",
    "active": False,
    "transform": {
     "position": [
      200,
      0,
      0
     ]
    }
   }
  ]
 },
 {
  "name": "QuestManager",
  "components": [
   {
    "type": "QuestManager",
    "fields": {
     "MainStory": [
      {
       "HeroName": "Wolf",
       "Player": {
        "Player": "Wolf",
        "MainCam": "WolfCam"
       },
       "UnlockClan_Level": 3,
       "UnlockPet_Level": 4,
       "ActiveMateAfter": 2,
       "Story": [
        {
         "SetAfterLevel": 1,
         "Quest": "Quests/Quest0",
         "QuestObjective": "Find the river stones",
         "TargetName": "Stones",
         "CheckPointsInLevel": 1
        },
        {
         "SetAfterLevel": 2,
         "Quest": "Quests/Quest1",
         "QuestObjective": "Hunt two deer",
         "TargetName": "Deer",
         "EnemyKillInLevel": 2
        },
        {
         "SetAfterLevel": 3,
         "Quest": "Quests/Quest2",
         "QuestObjective": "The end",
         "TargetName": "Hunt"
        }
       ]
      }
     ],
     "BasicInstructions": [
      "Roam and grow stronger"
     ],
     "CutScenes": [
      {
       "UseForPlayer": 0,
       "UseInLevel": 0,
       "Dialogues": [
        "The river is low.",
        "Find the stones."
       ],
       "CutScene": "CutScene0"
      }
     ],
     "dialogPnl": "Canvas/Dialog",
     "dialogueText": [
      "Canvas/Dialog/Line0",
      "Canvas/Dialog/Line1"
     ],
     "mapScript": "Minimap",
     "mapPnl": "Canvas/MapPanel",
     "GameBtns": "Canvas/Controls/GameBtns",
     "pauseBtn": "Canvas/Pause",
     "CurrentScore": "Canvas/CurrentScore",
     "PlayerIcon": "Canvas/PlayerIcon",
     "TargetPnl": "Canvas/TargetPanel",
     "TargetText": "Canvas/TargetPanel/Progress",
     "InstructionPanel": "Canvas/InstructionPanel",
     "InstructionalDiscription": "Canvas/InstructionPanel/Text",
     "InsMessage": "Canvas/InsMessage",
     "LevelMsg": "Canvas/LevelMsg",
     "SuccessPanel": "Canvas/SuccessPanel",
     "scoreOnSuccess": "Canvas/SuccessPanel/Score",
     "DblRwrd": "Canvas/SuccessPanel/Double",
     "QuestEndPanel": "Canvas/QuestEndPanel",
     "FailurePanel": "Canvas/FailurePanel",
     "scoreOnFail": "Canvas/FailurePanel/Score",
     "RevivePanel": "Canvas/RevivePanel",
     "pausePanel": "Canvas/PausePanel",
     "TutorialPnl": "Canvas/TutorialPanel",
     "ClanBtn": "Canvas/Controls/GameBtns/ClanBtn",
     "PetBtn": "Canvas/Controls/GameBtns/PetBtn",
     "DailyMission": [
      {
       "Mission": "Quests/Quest0",
       "withPlayer": 0,
       "Objective": "Daily: reach the river stones",
       "TargetName": "Stones",
       "MissionReward": 500,
       "CheckPointsInLevel": 1
      },
      {
       "Mission": "Quests/Quest1",
       "withPlayer": 0,
       "Objective": "Daily: hunt two deer",
       "TargetName": "Deer",
       "MissionReward": 500,
       "EnemyKillInLevel": 2
      }
     ]
    }
   }
  ]
 }
]
