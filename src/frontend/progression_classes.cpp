/*
 * Lists the front end's progression classes in the engine's registry, pairing a text name with a
 * pointer to each exposed member. RegisterProgressionClasses is the way in and calls three
 * helpers, one for each group of screens, all adding to the same registry. The compiler checks
 * that a member exists but not that the text beside it matches, so two swapped names of the same
 * type would still build. Renaming a member in C++ leaves its registered name as it was.
 */
#include "frontend/progression_classes.h"

#include "core/menu.h"
#include "engine/object/game_object.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/drone_specs.h"
#include "frontend/drones_and_load_outs.h"
#include "frontend/energy_refill_manager.h"
#include "frontend/increase_target_value.h"
#include "frontend/model_selection.h"
#include "frontend/pack_payment.h"
#include "frontend/preview_slide.h"
#include "frontend/scroll_snap_rect.h"
#include "frontend/store_manager.h"
#include "frontend/tutorial_manager.h"
#include "frontend/wallet_labels.h"

namespace {

// The pointers are formed in a free function, so each member listed here has to be accessible from
// outside its class. Names are grouped under their class, which lets ModelSelection and DroneSpecs
// both have a ModelPrefName and a StoreMenu.
void RegisterHangar(engine::Registry& registry) {
    using S = ModelSelection;
    // CurrentValue and Model are also read directly by PreviewSlide, and the paged views call
    // NextModel and PrevModel from C++. The registered names are therefore not the only way in,
    // and a change to these members has to suit both.
    registry.Class<S>("ModelSelection")
        .Field("CurrentValue", &S::CurrentValue)
        .Field("Model", &S::Model)
        .Field("LockImg", &S::LockImg)
        .Field("UnlockButton", &S::UnlockButton)
        .Field("DoneButton", &S::DoneButton)
        .Field("SpendMoneyButton", &S::SpendMoneyButton)
        .Field("SpendCoinsButton", &S::SpendCoinsButton)
        .Field("ModelPrefName", &S::ModelPrefName)
        .Field("CoinsWorthShow", &S::CoinsWorthShow)
        .Field("CashWorthShow", &S::CashWorthShow)
        .Field("ItemLockedMenu", &S::ItemLockedMenu)
        .Field("StoreMenu", &S::StoreMenu)
        .Field("MoneyText", &S::MoneyText)
        .Field("CoinsText", &S::CoinsText)
        .Method("NextModel", &S::NextModel)
        .Method("PrevModel", &S::PrevModel)
        .Method("ItemsLockedMenuOpen", &S::ItemsLockedMenuOpen)
        .Method("SpendMoney", &S::SpendMoney)
        .Method("SpendCoins", &S::SpendCoins)
        .Method("BackBtn", &S::BackBtn);
    using D = DroneSpecs;
    // The four specs are separate numbered members, not an array. Each number appears in seven
    // field runs (SpecNBtn, SpNTxtMaxed, CoinsMoneyN, SpecNBar, WorthN, CoinsN and MoneyN) and in
    // one method, SpecNFunction. A fifth spec would therefore need eight new lines here, and one
    // left out would give no build error.
    registry.Class<D>("DroneSpecs")
        .Field("Spec1Btn", &D::Spec1Btn)
        .Field("Spec2Btn", &D::Spec2Btn)
        .Field("Spec3Btn", &D::Spec3Btn)
        .Field("Spec4Btn", &D::Spec4Btn)
        .Field("Sp1TxtMaxed", &D::Sp1TxtMaxed)
        .Field("Sp2TxtMaxed", &D::Sp2TxtMaxed)
        .Field("Sp3TxtMaxed", &D::Sp3TxtMaxed)
        .Field("Sp4TxtMaxed", &D::Sp4TxtMaxed)
        .Field("CoinsMoney1", &D::CoinsMoney1)
        .Field("CoinsMoney2", &D::CoinsMoney2)
        .Field("CoinsMoney3", &D::CoinsMoney3)
        .Field("CoinsMoney4", &D::CoinsMoney4)
        .Field("Spec1Bar", &D::Spec1Bar)
        .Field("Spec2Bar", &D::Spec2Bar)
        .Field("Spec3Bar", &D::Spec3Bar)
        .Field("Spec4Bar", &D::Spec4Bar)
        .Field("Worth1", &D::Worth1)
        .Field("Worth2", &D::Worth2)
        .Field("Worth3", &D::Worth3)
        .Field("Worth4", &D::Worth4)
        .Field("Coins1", &D::Coins1)
        .Field("Money1", &D::Money1)
        .Field("Coins2", &D::Coins2)
        .Field("Money2", &D::Money2)
        .Field("Coins3", &D::Coins3)
        .Field("Money3", &D::Money3)
        .Field("Coins4", &D::Coins4)
        .Field("Money4", &D::Money4)
        .Field("LoadOut", &D::LoadOut)
        .Field("ModelWorthCash", &D::ModelWorthCash)
        .Field("ModelWorthCoin", &D::ModelWorthCoin)
        .Field("StoreMenu", &D::StoreMenu)
        .Field("FirstObject", &D::FirstObject)
        .Field("ModelNumber", &D::ModelNumber)
        .Field("ModelPrefName", &D::ModelPrefName)
        .Method("Spec1Function", &D::Spec1Function)
        .Method("Spec2Function", &D::Spec2Function)
        .Method("Spec3Function", &D::Spec3Function)
        .Method("Spec4Function", &D::Spec4Function)
        .Method("DoneLoadOut", &D::DoneLoadOut);
    using L = DronesAndLoadOuts;
    // Fields alone are listed, so nothing on this class can be called by name through this entry.
    // The name lists and the lists they sit beside, such as MiniGunNames and MiniGuns, are
    // separate fields, and nothing here ties their lengths together.
    registry.Class<L>("DronesAndLoadOuts")
        .Field("Drone", &L::Drone)
        .Field("DroneNames", &L::DroneNames)
        .Field("MiniGunNames", &L::MiniGunNames)
        .Field("MissileNames", &L::MissileNames)
        .Field("MiniGuns", &L::MiniGuns)
        .Field("Missiles", &L::Missiles)
        .Field("MiniGunImage", &L::MiniGunImage)
        .Field("MissileImage", &L::MissileImage)
        .Field("DroneNameText", &L::DroneNameText)
        .Field("MiniGunText", &L::MiniGunText)
        .Field("MissileText", &L::MissileText);
    // LateUpdate is not listed because it overrides a method of the base behaviour and is not
    // called by name. ModelPath and metresPerUnit keep their defaults from the class until
    // something writes the fields.
    registry.Class<PreviewSlide>("PreviewSlide")
        .Field("View", &PreviewSlide::View)
        .Field("Selection", &PreviewSlide::Selection)
        .Field("ModelPath", &PreviewSlide::ModelPath)
        .Field("metresPerUnit", &PreviewSlide::metresPerUnit);
    // The spelling is Loadout here but LoadOut in the class name and in the DroneSpecs field; the
    // text has to keep each form exactly.
    registry.Class<SetLoadOuts>("SetLoadOuts")
        .Field("Loadout1", &SetLoadOuts::Loadout1)
        .Field("Loadout2", &SetLoadOuts::Loadout2)
        .Field("Loadout3", &SetLoadOuts::Loadout3)
        .Field("Loadout4", &SetLoadOuts::Loadout4);
}

// Covers what shows or changes the player's balances: the labels, the store with its payment, and
// the energy and target offers.
void RegisterWallets(engine::Registry& registry) {
    // These four classes expose one method each and no field. The last one's method is
    // SetFillAmount, not SetText, so the four are not interchangeable by method name.
    registry.Class<SetCoinsText>("SetCoinsText").Method("SetText", &SetCoinsText::SetText);
    registry.Class<SetMoneyText>("SetMoneyText").Method("SetText", &SetMoneyText::SetText);
    registry.Class<SetRankText>("SetRankText").Method("SetText", &SetRankText::SetText);
    registry.Class<SetEnergyBar>("SetEnergyBar").Method("SetFillAmount", &SetEnergyBar::SetFillAmount);
    using I = StoreManager::Item;
    // Item is nested in StoreManager and goes in as a Record, with fields and no methods. Its text
    // name has a slash where C++ writes two colons, so it can't be copied from the C++ spelling.
    registry.Record<I>("StoreManager/Item")
        .Field("ItemText", &I::ItemText)
        .Field("ItemCoinsValue", &I::ItemCoinsValue)
        .Field("ItemCashValue", &I::ItemCashValue)
        .Field("ItemPriceText", &I::ItemPriceText);
    using M = StoreManager;
    // The amounts in method names such as Add_250k_Cash are only text here. Nothing in this list
    // ties them to what the method grants, so changing an amount in StoreManager leaves the name
    // saying the old one.
    registry.Class<M>("StoreManager")
        .Field("Item1", &M::Item1)
        .Field("Item2", &M::Item2)
        .Field("Item3", &M::Item3)
        .Field("Item4", &M::Item4)
        .Field("Item5", &M::Item5)
        .Field("Item6", &M::Item6)
        .Field("Item7", &M::Item7)
        .Field("Item8", &M::Item8)
        .Field("Item9", &M::Item9)
        .Field("Item10", &M::Item10)
        .Field("ObjectsToToggle", &M::ObjectsToToggle)
        .Field("Payment", &M::Payment)
        .Field("RewardButton", &M::RewardButton)
        .Method("RewardBtn", &M::RewardBtn)
        .Method("Add_100_Coins", &M::Add_100_Coins)
        .Method("Add_10000_Cash", &M::Add_10000_Cash)
        .Method("Add_250_Coins", &M::Add_250_Coins)
        .Method("Add_250k_Cash", &M::Add_250k_Cash)
        .Method("Add_400_Coins", &M::Add_400_Coins)
        .Method("Add_400_400k_Coins_and_Money", &M::Add_400_400k_Coins_and_Money)
        .Method("Add_600_600k_Coins_and_Money", &M::Add_600_600k_Coins_and_Money)
        .Method("Add_800_800k_Coins_and_Money", &M::Add_800_800k_Coins_and_Money)
        .Method("Add_2000_2m_Coins_and_Money", &M::Add_2000_2m_Coins_and_Money)
        .Method("Add_5000_5m_Coins_and_Money", &M::Add_5000_5m_Coins_and_Money)
        .Method("Remove_Ads", &M::Remove_Ads);
    // Confirm and Cancel take no arguments and are listed; Purchase takes a pack and is reached
    // through the PackPayment base instead. The waiting pack is private state and has no entry.
    // PackPayment is abstract, so it is the concrete payment that is listed, and another kind of
    // payment needs an entry of its own.
    registry.Class<LocalPackPayment>("LocalPackPayment")
        .Field("Message", &LocalPackPayment::Message)
        .Method("Confirm", &LocalPackPayment::Confirm)
        .Method("Cancel", &LocalPackPayment::Cancel);
    using E = EnergyRefillManager;
    // RefillEnergy and InfiniteEnergy are separate methods with no argument to tell them apart, so
    // the choice between them is made by the name that is called.
    registry.Class<E>("EnergyRefillManager")
        .Field("StoreMenu", &E::StoreMenu)
        .Field("LevelSelectionMenu", &E::LevelSelectionMenu)
        .Field("EmptyNotice", &E::EmptyNotice)
        .Method("OfferForAnEmptyMeter", &E::OfferForAnEmptyMeter)
        .Method("RefillEnergy", &E::RefillEnergy)
        .Method("InfiniteEnergy", &E::InfiniteEnergy);
    // This field is Store_Menu with an underscore, while the other classes here use StoreMenu.
    // SpendMoney also exists on ModelSelection; the class name keeps the two apart.
    registry.Class<IncreaseTargetValue>("IncreaseTargetValue")
        .Field("Store_Menu", &IncreaseTargetValue::Store_Menu)
        .Method("SpendMoney", &IncreaseTargetValue::SpendMoney);
}

void RegisterTour(engine::Registry& registry) {
    using T = TutorialManager;
    // The numbered positions don't run in parallel: Penal2 has three while Penal3 and Penal4 have
    // six each, and Line2, Line3 and Line4 have three each. Line1 has only LinePos2. Check the
    // class before adding or removing one by pattern.
    registry.Class<T>("TutorialManager")
        .Field("MenuButtons", &T::MenuButtons)
        .Field("Line1", &T::Line1)
        .Field("LinePos2", &T::LinePos2)
        .Field("Penal2", &T::Penal2)
        .Field("Line2", &T::Line2)
        .Field("TextPenal2", &T::TextPenal2)
        .Field("TextPenal2A", &T::TextPenal2A)
        .Field("Penal2Pos1", &T::Penal2Pos1)
        .Field("Penal2Pos2", &T::Penal2Pos2)
        .Field("Penal2Pos3", &T::Penal2Pos3)
        .Field("Line2Pos1", &T::Line2Pos1)
        .Field("Line2Pos2", &T::Line2Pos2)
        .Field("Line2Pos3", &T::Line2Pos3)
        .Field("Penal3", &T::Penal3)
        .Field("Line3", &T::Line3)
        .Field("TextPenal3", &T::TextPenal3)
        .Field("Penal3Pos1", &T::Penal3Pos1)
        .Field("Penal3Pos2", &T::Penal3Pos2)
        .Field("Penal3Pos3", &T::Penal3Pos3)
        .Field("Penal3Pos4", &T::Penal3Pos4)
        .Field("Penal3Pos5", &T::Penal3Pos5)
        .Field("Penal3Pos6", &T::Penal3Pos6)
        .Field("Line3Pos1", &T::Line3Pos1)
        .Field("Line3Pos2", &T::Line3Pos2)
        .Field("Line3Pos3", &T::Line3Pos3)
        .Field("Penal4", &T::Penal4)
        .Field("Line4", &T::Line4)
        .Field("TextPenal4", &T::TextPenal4)
        .Field("Penal4Pos1", &T::Penal4Pos1)
        .Field("Penal4Pos2", &T::Penal4Pos2)
        .Field("Penal4Pos3", &T::Penal4Pos3)
        .Field("Penal4Pos4", &T::Penal4Pos4)
        .Field("Penal4Pos5", &T::Penal4Pos5)
        .Field("Penal4Pos6", &T::Penal4Pos6)
        .Field("Line4Pos1", &T::Line4Pos1)
        .Field("Line4Pos2", &T::Line4Pos2)
        .Field("Line4Pos3", &T::Line4Pos3)
        .Field("LineBuyPenal", &T::LineBuyPenal)
        .Field("Point1", &T::Point1)
        .Field("Point2", &T::Point2)
        .Field("TextBuyPenal", &T::TextBuyPenal)
        .Field("StartPosPenal", &T::StartPosPenal)
        .Field("StartPosline", &T::StartPosline)
        .Field("myObjText1", &T::myObjText1)
        .Field("StartCoins", &T::StartCoins)
        .Field("StartCash", &T::StartCash)
        .Field("StandardModels", &T::StandardModels)
        .Method("ChangeInputFromHere", &T::ChangeInputFromHere)
        .Method("GOToOtherPointFtn", &T::GOToOtherPointFtn)
        .Method("StartBasicTraining", &T::StartBasicTraining);
    // Statics belong to the class and not to one tutorial object, so they are given to the
    // registry by plain address, outside the chain above. Their text carries the class name
    // itself, joined by a dot.
    registry.Static("TutorialManager.instance", &T::instance);
    // Not to be confused with the method GOToOtherPointFtn above: the two differ in capitals and
    // ending, and both names are registered.
    registry.Static("TutorialManager.GoToOtherPoint", &T::GoToOtherPoint);
}

}  // namespace

// The only function here visible outside this source. It keeps nothing itself, so a class added to
// one of the helpers needs no change to the header or to the caller.
void RegisterProgressionClasses(engine::Registry& registry) {
    RegisterHangar(registry);
    RegisterWallets(registry);
    RegisterTour(registry);
}
