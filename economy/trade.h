// trade.h -- trading with a traveller and hiring it
#pragma once

extern int tradesThisVisit;
extern int hirePending;

int TradeOne();
void UndoTrade();
int ToggleHire();

void ActTrade();
void ActHire();
void ActTravellerContinue();
